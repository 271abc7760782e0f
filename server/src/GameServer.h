#pragma once
// quillow-server: the game server. Accounts and saves, cities and weather, bug reports,
// Telegram reminders and the supporters list, over http on loopback or over HTTPS.

#include <memory>
#include <stdexcept>

#include "server/src/ServerConfig.h"

namespace qserver {

class StartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GameServer {
 public:
  // Opens the database and loads cities, weathers and supporters; throws StartError
  // with a message for the operator when something is missing or wrong.
  explicit GameServer(ServerConfig config);
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;
  ~GameServer();

  // Binds the address and serves on a thread of its own.
  void Start();
  // Stops accepting, lets running requests finish, and returns when all is quiet.
  void Stop();

  int Port() const;
  bool Secure() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace qserver

#pragma once
// The open connections and what each is doing, so that a cap on their number can be
// kept: when it is reached, the connection idle longest is closed first, then the one
// slowest to send its headers; one whose request is being read or answered never is.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace qserver {

class Closable {
 public:
  virtual ~Closable() = default;
  // Closes the connection from any thread; what it was doing ends.
  virtual void Abort() = 0;
};

class ConnectionRegistry {
 public:
  enum class Phase { Idle, Headers, Busy };  // Busy: reading the body, handling or answering

  explicit ConnectionRegistry(std::size_t maxConnections);

  // Makes room for one more connection (closing another if need be); false when
  // every open connection is busy and the cap is reached.
  bool MakeRoom();
  std::uint64_t Add(std::weak_ptr<Closable> connection);
  void Remove(std::uint64_t id);
  void SetPhase(std::uint64_t id, Phase phase);

  // Closes every connection in the phase (all when none given).
  void AbortAll(const Phase* only = nullptr);
  std::size_t Size() const;

 private:
  struct Entry {
    std::weak_ptr<Closable> connection;
    Phase phase = Phase::Idle;
    std::chrono::steady_clock::time_point since{};
    bool aborting = false;
  };

  const std::size_t max_;
  mutable std::mutex mutex_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::uint64_t next_ = 0;
};

}  // namespace qserver

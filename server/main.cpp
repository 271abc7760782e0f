// quillow-server: serves the game's accounts, saves, weather and reports until SIGINT or
// SIGTERM, or runs one of the operator's commands on the database.

#include <pthread.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "server/src/AdminCommands.h"
#include "server/src/CommandLine.h"
#include "server/src/GameServer.h"

#ifndef QUILLOW_SERVER_VERSION
#define QUILLOW_SERVER_VERSION "0"
#endif

int main(int argc, char** argv) {
  const qserver::CommandLine line = qserver::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.help) {
    std::cout << qserver::Usage();
    return 0;
  }
  if (line.version) {
    std::cout << "quillow-server " << QUILLOW_SERVER_VERSION << "\n";
    return 0;
  }
  if (!line.error.empty()) {
    std::cerr << "quillow-server: " << line.error << "\n(see quillow-server --help)\n";
    return 2;
  }
  if (line.admin) return qserver::RunAdminCommand(*line.admin, line.config.databasePath, std::cout, std::cerr);

  qserver::ServerConfig config = line.config;
  if (const char* token = std::getenv("QUILLOW_TELEGRAM_TOKEN")) config.telegramToken = token;

  // Block the stop signals in every thread; this one waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  // Every open connection takes a descriptor: allow as many as the system lets us.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  try {
    qserver::GameServer server(config);
    server.Start();
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
  } catch (const std::exception& error) {
    std::cerr << "quillow-server: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

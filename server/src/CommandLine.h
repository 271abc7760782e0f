#pragma once
// The options of quillow-server, and the operator's commands that change the database
// and exit (linking a Telegram chat, answering a bug report).

#include <optional>
#include <string>
#include <vector>

#include "server/src/ServerConfig.h"

namespace qserver {

struct AdminCommand {
  enum class Kind { LinkTelegram, UnlinkTelegram, AnswerReport, IgnoreReport, MigrateFrom };
  Kind kind;
  std::vector<std::string> arguments;
};

struct CommandLine {
  ServerConfig config;
  std::optional<AdminCommand> admin;
  bool help = false;
  bool version = false;
  std::string error;  // non-empty: the options could not be used
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string Usage();

}  // namespace qserver

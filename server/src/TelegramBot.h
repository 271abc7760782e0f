#pragma once
// The Telegram Bot API as the reminder sender uses it: one sendMessage call per reminder,
// over HTTPS (plain http only to a loopback address, where tests run a stand-in). The bot
// token is part of every request's path and appears nowhere else: not in a log line, not
// in an error.

#include <cstdint>
#include <string>

namespace qserver {

struct BotAnswer {
  enum class Kind {
    Delivered,
    Transient,  // no answer, a server error, too many requests: try again later
    Refused,    // the chat is gone, the bot was blocked, the text was refused
    BadToken,   // the API does not know the token: the operator must fix it
  };
  Kind kind = Kind::Transient;
  int status = 0;               // HTTP status; 0 without an answer
  std::int64_t retryAfter = 0;  // seconds the API asked to wait (429), else 0
  std::string reason;           // for the log: never holds the token
};

class TelegramBot {
 public:
  // `apiBase` such as "https://api.telegram.org". Throws std::invalid_argument when the
  // token is not a bot token or the base is plain http to another machine.
  TelegramBot(std::string apiBase, std::string token);

  BotAnswer SendMessage(const std::string& chatId, const std::string& text) const;

  const std::string& ApiBase() const { return apiBase_; }

 private:
  std::string apiBase_;
  std::string token_;
};

}  // namespace qserver

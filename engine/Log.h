#pragma once
// The one log of the game: plain one-line messages at three levels. Listeners see every
// line (the error capture listens for unhandled exceptions). Lines also go to stderr
// unless echo is switched off (tests keep their output quiet).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
  // Set only for an exception that escaped a frame callback or a routine.
  bool exception = false;
  // Where the exception was caught ("Cont.Update"), empty for ordinary lines.
  std::string stackTrace;
};

class Log {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // An exception that escaped a callback: logged at error level, flagged as an exception.
  static void Exception(std::string_view message, std::string_view where);

  // Listeners are called in the order they subscribed; the id unsubscribes.
  static int Subscribe(Listener listener);
  static void Unsubscribe(int id);

  // Whether lines are also written to stderr (on by default).
  static void SetEcho(bool on);
  // Lowest level written to stderr (listeners always get every line).
  static void SetEchoLevel(LogLevel level);

 private:
  static void Write(LogEntry entry);
};

}  // namespace engine

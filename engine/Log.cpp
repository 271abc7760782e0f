/*
 * Sends a line first to stderr, if echo is on and the level is high enough, and then to the
 * listeners. The public calls build a LogEntry and hand it to Write, which does both. Settings and
 * listeners sit in one state shared by the whole process, and nothing here locks it.
 */
#include "engine/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Subscription {
  int id;
  Log::Listener listener;
};

struct LogState {
  std::vector<Subscription> listeners;
  int nextId = 1;
  bool echo = true;
  LogLevel echoLevel = LogLevel::Info;
  bool writing = false;  // a listener that logs does not recurse into the listeners
};

// Built on first use, so a line logged while other statics are still being set up finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::Info(std::string_view message) { Write({LogLevel::Info, std::string(message), false, {}}); }
void Log::Warning(std::string_view message) { Write({LogLevel::Warning, std::string(message), false, {}}); }
void Log::Error(std::string_view message) { Write({LogLevel::Error, std::string(message), false, {}}); }

void Log::Exception(std::string_view message, std::string_view where) {
  Write({LogLevel::Error, std::string(message), true, std::string(where)});
}

int Log::Subscribe(Listener listener) {
  auto& s = State();
  int id = s.nextId++;
  s.listeners.push_back({id, std::move(listener)});
  return id;
}

// Ids only count up, so an old id cannot hit a newer listener; an unknown one removes nothing.
void Log::Unsubscribe(int id) {
  auto& ls = State().listeners;
  std::erase_if(ls, [id](const Subscription& sub) { return sub.id == id; });
}

void Log::SetEcho(bool on) { State().echo = on; }
void Log::SetEchoLevel(LogLevel level) { State().echoLevel = level; }

void Log::Write(LogEntry entry) {
  auto& s = State();
  // Relies on the order Info < Warning < Error in the enum.
  if (s.echo && entry.level >= s.echoLevel) {
    if (entry.exception)
      std::fprintf(stderr, "[%s] Unhandled exception: %s (in %s)\n", LevelName(entry.level), entry.message.c_str(),
                   entry.stackTrace.c_str());
    else
      std::fprintf(stderr, "[%s] %s\n", LevelName(entry.level), entry.message.c_str());
  }
  // A line logged by a listener has reached stderr by now but goes to no listener; without this a
  // listener that logs would call itself endlessly.
  if (s.writing) return;
  s.writing = true;
  // Copy: a listener may unsubscribe itself.
  auto listeners = s.listeners;
  // A listener unsubscribed during this loop still gets this entry; one added now starts with the
  // next line.
  for (auto& sub : listeners) sub.listener(entry);
  s.writing = false;
}

}  // namespace engine

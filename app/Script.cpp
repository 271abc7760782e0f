/*
 * Turns script text into a list of checked steps, stopping at the first mistake. ReadScript loads
 * the file and hands its text to ParseScript, which cuts it into lines. Each line goes through
 * Tokenize for its words and quoted texts, then through ParseStep, which picks the step by its
 * first word and checks the arguments. Errors travel back as plain messages; ParseScript adds the
 * line number and ReadScript the path. Nothing is played here, and a failed parse returns no
 * partial script.
 */
#include "app/Script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace app {
namespace {

struct Token {
  std::string text;
  // Kept apart from the text because the quotes are stripped: ParseStep can still refuse wait "2s"
  // while accepting wait 2s.
  bool quoted = false;
  size_t begin = 0, end = 0;  // where it stands in the line
};

// Counting the carriage return as space lets files with CRLF line ends parse like the others.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line into words and quoted texts; a '#' that starts a word starts a comment.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    // Checked only where a word begins, so the # in shot a#b.png stays part of the name.
    if (line[i] == '#') break;
    Token t;
    t.begin = i;
    if (line[i] == '"') {
      t.quoted = true;
      bool closed = false;
      for (++i; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
          closed = true;
          ++i;
          break;
        }
        if (c == '\\') {
          // A backslash as the last character has nothing to escape; leaving the loop with closed
          // still false reports the missing quote.
          if (i + 1 >= line.size()) break;
          char e = line[++i];
          if (e == 'n')
            t.text.push_back('\n');
          else if (e == '"' || e == '\\')
            t.text.push_back(e);
          else {
            error = std::string("unknown escape \\") + e + " (there are \\\", \\\\ and \\n)";
            return false;
          }
          continue;
        }
        t.text.push_back(c);
      }
      if (!closed) {
        error = "the text has no closing quote";
        return false;
      }
      // After the closing quote only space, a comment or the line's end may follow, so "Next"x is
      // an error rather than two tokens.
      if (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
        error = "a closing quote must end the text";
        return false;
      }
    } else {
      while (i < line.size() && !IsSpace(line[i])) t.text.push_back(line[i++]);
    }
    t.end = i;
    tokens.push_back(std::move(t));
  }
  return true;
}

bool ParseNumber(std::string_view s, double& out) {
  if (s.empty() || s[0] == '+') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The end check refuses leftovers such as 12x, and isfinite refuses inf and nan, which
  // from_chars accepts.
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ParseWhole(std::string_view s, int& out) {
  if (s.empty() || s[0] == '+') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// "90s", "1.5h", "250ms": a number and its unit.
bool ParseDuration(std::string_view s, double& seconds) {
  // The order matters: 250ms also ends in s, and trying s first would leave 250m, which is no
  // number. With ms first it gives 250 * 0.001 = 0.25 seconds.
  static constexpr std::pair<std::string_view, double> kUnits[] = {
      {"ms", 0.001}, {"s", 1}, {"m", 60}, {"h", 3600}, {"d", 86400}};
  for (auto [unit, factor] : kUnits) {
    // The text must be longer than the unit, so a bare s is no duration.
    if (s.size() <= unit.size() || !s.ends_with(unit)) continue;
    double n = 0;
    if (!ParseNumber(s.substr(0, s.size() - unit.size()), n) || n < 0) return false;
    seconds = n * factor;
    return true;
  }
  return false;
}

bool KnownKey(std::string_view name) {
  for (std::string_view known : {"Escape", "Back", "Backspace", "Up", "Down", "Left", "Right", "Enter"})
    if (name == known) return true;
  return false;
}

bool EndsWithPng(std::string_view s) {
  // A bare .png has no name before the ending and is refused.
  if (s.size() <= 4) return false;
  std::string end(s.substr(s.size() - 4));
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
  // outside ASCII can be as plain char. Lowering the ending lets ROOM.PNG pass.
  std::ranges::transform(end, end.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return end == ".png";
}

// One step from the words of its line; false with `error` set when they make none.
bool ParseStep(const std::vector<Token>& t, ScriptStep& step, std::string& error) {
  using Kind = ScriptStep::Kind;
  // Needs at least one token; ParseScript skips empty lines before calling. The helpers below test
  // the argument count before touching t[1], which keeps the index in range.
  const std::string& name = t[0].text;
  const size_t args = t.size() - 1;
  auto quotedText = [&](Kind kind, const char* example) {
    if (args != 1 || !t[1].quoted) {
      error = name + " wants one text in double quotes, like " + example;
      return false;
    }
    step.kind = kind;
    step.text = t[1].text;
    return true;
  };
  auto points = [&](Kind kind, size_t n, const char* example) {
    bool ok = args == n;
    for (size_t i = 0; ok && i < n; ++i) {
      double v = 0;
      // Even places are x, odd ones y. The limits themselves lie outside: tap 1279 719 passes, tap
      // 1280 0 does not.
      const float limit = i % 2 == 0 ? kScriptWidth : kScriptHeight;
      ok = !t[i + 1].quoted && ParseNumber(t[i + 1].text, v) && v >= 0 && v < limit;
      step.at[i] = float(v);
    }
    if (!ok) error = name + " wants points inside the 1280x720 window, like " + example;
    step.kind = kind;
    return ok;
  };
  auto duration = [&](Kind kind, const char* example) {
    if (args != 1 || t[1].quoted || !ParseDuration(t[1].text, step.seconds)) {
      error = name + " wants a time with its unit (ms, s, m, h or d), like " + example;
      return false;
    }
    step.kind = kind;
    return true;
  };
  auto noArguments = [&](Kind kind) {
    if (args != 0) {
      error = name + " takes nothing after it";
      return false;
    }
    step.kind = kind;
    return true;
  };

  if (name == "press") return quotedText(Kind::Press, "press \"Next\"");
  if (name == "type") return quotedText(Kind::Type, "type \"Quill\"");
  if (name == "expect") return quotedText(Kind::Expect, "expect \"Welcome\"");
  if (name == "tap") return points(Kind::Tap, 2, "tap 640 360");
  if (name == "drag") return points(Kind::Drag, 4, "drag 640 500 640 200");
  if (name == "wait") return duration(Kind::Wait, "wait 2s");
  if (name == "away") return duration(Kind::Away, "away 8h");
  if (name == "state") return noArguments(Kind::State);
  if (name == "frames") {
    step.kind = Kind::Frames;
    // Zero frames is allowed and does nothing, whereas a wheel step of zero notches is refused
    // below.
    if (args != 1 || t[1].quoted || !ParseWhole(t[1].text, step.count) || step.count < 0) {
      error = "frames wants a whole number of frames, like frames 60";
      return false;
    }
    return true;
  }
  if (name == "wheel") {
    step.kind = Kind::Wheel;
    if (args != 1 || t[1].quoted || !ParseWhole(t[1].text, step.count) || step.count == 0) {
      error = "wheel wants the notches to turn, like wheel 3 or wheel -3";
      return false;
    }
    return true;
  }
  if (name == "key") {
    step.kind = Kind::Key;
    if (args != 1 || t[1].quoted || !KnownKey(t[1].text)) {
      error = "key wants the name of a key: Escape (or Back), Backspace, Up, Down, Left, Right, Enter";
      return false;
    }
    step.text = t[1].text;
    return true;
  }
  if (name == "shot") {
    step.kind = Kind::Shot;
    // Unlike the other unquoted arguments, the file may also be quoted, which allows spaces in its
    // name.
    if (args != 1 || !EndsWithPng(t[1].text)) {
      error = "shot wants the file of a PNG picture, like shot room.png";
      return false;
    }
    step.text = t[1].text;
    return true;
  }
  error = "unknown step \"" + name +
          "\" (steps: press, tap, drag, wheel, key, type, frames, wait, away, expect, shot, state)";
  return false;
}

}  // namespace

bool Script::HasShots() const {
  return std::ranges::any_of(steps, [](const ScriptStep& s) { return s.kind == ScriptStep::Kind::Shot; });
}

std::optional<Script> ParseScript(std::string_view text, ScriptError& error) {
  Script script;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    // On a last line without a newline, end is npos and substr takes all that is left; the next
    // statement then empties text and ends the loop.
    std::string_view line = text.substr(0, end);
    text = end == text.npos ? std::string_view() : text.substr(end + 1);

    std::vector<Token> tokens;
    std::string message;
    if (!Tokenize(line, tokens, message)) {
      error = {lineNumber, message};
      return std::nullopt;
    }
    if (tokens.empty()) continue;  // an empty line or a comment
    ScriptStep step;
    step.line = lineNumber;
    // Cuts from the first token's start to the last one's end, quotes included. For press "Next"
    // followed by a comment the tokens span 0 to 5 and 6 to 12, so the first 12 characters are
    // kept.
    step.written = line.substr(tokens.front().begin, tokens.back().end - tokens.front().begin);
    // A quoted first word could spell a valid step name, so it is refused here; the filled message
    // then keeps ParseStep from running.
    if (tokens[0].quoted) message = "a step starts with its name, like press \"Next\"";
    if (!message.empty() || !ParseStep(tokens, step, message)) {
      error = {lineNumber, message};
      return std::nullopt;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

std::optional<Script> ReadScript(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": the script cannot be read: " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ScriptError bad;
  // The temporary string lives until this call returns, which is enough because each step holds
  // its own copies of the text. An empty file gives a script without steps, not an error.
  auto script = ParseScript(text.str(), bad);
  if (!script) error = path + ":" + std::to_string(bad.line) + ": " + bad.message;
  return script;
}

}  // namespace app

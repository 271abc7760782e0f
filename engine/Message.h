#pragma once
// The one argument of a named message: nothing, a whole number, a number or a text.
#include <string>
#include <variant>

namespace engine {

class MessageArg {
 public:
  MessageArg() = default;
  MessageArg(int v) : value_(v) {}
  MessageArg(float v) : value_(v) {}
  MessageArg(std::string v) : value_(std::move(v)) {}
  MessageArg(const char* v) : value_(std::string(v)) {}

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  // The argument as a whole number (0 when it holds none).
  int AsInt() const;
  float AsFloat() const;
  std::string AsString() const;

 private:
  std::variant<std::monostate, int, float, std::string> value_;
};

}  // namespace engine

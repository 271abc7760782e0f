/*
 * Reads a message argument as the type the receiver asks for, converting where it can; an empty
 * argument gives 0 or an empty text.
 */
#include "engine/Message.h"

#include <cmath>

namespace engine {

int MessageArg::AsInt() const {
  if (auto* i = std::get_if<int>(&value_)) return *i;
  if (auto* f = std::get_if<float>(&value_)) return int(*f);
  if (auto* s = std::get_if<std::string>(&value_)) {
    // stoi takes the leading number, so "12 px" gives 12; it throws on "px" or on overflow, which
    // then reads as 0.
    try {
      return std::stoi(*s);
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

float MessageArg::AsFloat() const {
  if (auto* f = std::get_if<float>(&value_)) return *f;
  if (auto* i = std::get_if<int>(&value_)) return float(*i);
  return 0.0f;
}

std::string MessageArg::AsString() const {
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  if (auto* i = std::get_if<int>(&value_)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&value_)) return std::to_string(*f);
  return {};
}

}  // namespace engine

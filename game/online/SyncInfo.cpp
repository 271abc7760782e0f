/*
 * Turns the server's account answer into a SyncInfo, key by key. The type of the field picks the
 * Read overload, and each overload writes only a value that fits, so the defaults set in the
 * struct survive anything else.
 */
#include "game/online/SyncInfo.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace quillow {
namespace {

void Read(const nlohmann::json& json, const char* key, std::string& field) {
  auto it = json.find(key);
  if (it != json.end() && it->is_string()) field = it->get<std::string>();
}

void Read(const nlohmann::json& json, const char* key, int& field) {
  auto it = json.find(key);
  if (it == json.end() || !it->is_number_integer()) return;
  // A number too large for the field is as unreadable as a text.
  if (it->is_number_unsigned()) {
    // The parser stores non-negative integers as unsigned, so each kind is checked in its own type
    // before narrowing. 3000000000 is above the int maximum and leaves the field unchanged.
    auto v = it->get<uint64_t>();
    if (v <= uint64_t(std::numeric_limits<int>::max())) field = int(v);
  } else {
    auto v = it->get<int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) field = int(v);
  }
}

void Read(const nlohmann::json& json, const char* key, bool& field) {
  auto it = json.find(key);
  if (it != json.end() && it->is_boolean()) field = it->get<bool>();
}

}  // namespace

SyncInfo SyncInfo::FromJson(const nlohmann::json& json) {
  SyncInfo info;
  if (!json.is_object()) return info;
  Read(json, "login", info.login);
  Read(json, "telegram_id", info.telegram_id);
  Read(json, "yandex_id", info.yandex_id);
  // Read as text: a counter sent as a JSON number leaves this empty.
  Read(json, "syncCount", info.syncCount);
  Read(json, "address", info.address);
  Read(json, "skip_points", info.skip_points);
  Read(json, "rebirths", info.rebirths);
  Read(json, "push_enabled", info.push_enabled);
  Read(json, "s1", info.s1);
  Read(json, "s2", info.s2);
  Read(json, "s3", info.s3);
  return info;
}

// With exceptions off, malformed text gives a discarded value, which is no object, so it ends as
// nothing just like an array does. "{}" gives a record of defaults.
std::optional<SyncInfo> SyncInfo::Parse(std::string_view text) {
  auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return std::nullopt;
  return FromJson(json);
}

}  // namespace quillow

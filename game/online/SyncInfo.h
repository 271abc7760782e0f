#pragma once
// The account information the game server sends: who the account is, its save counter,
// its Telegram link and its stored save texts. Read leniently: a missing key, or one with
// a value of the wrong type, leaves the field at its default; unknown keys are ignored.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace quillow {

struct SyncInfo {
  std::string login;        // the login as the server knows it
  std::string telegram_id;  // the linked Telegram chat, empty when none
  std::string yandex_id;
  std::string syncCount;  // the server's save counter, a short decimal text
  std::string address;
  int skip_points = 0;
  int rebirths = 0;
  bool push_enabled = false;  // Telegram reminders are on for the account
  std::string s1;             // the stored game record (settings key "pl")
  std::string s2;             // the stored settings value "date"
  std::string s3;

  // Nothing when `text` is not a JSON object (the answer is then treated as refused).
  // Never throws.
  static std::optional<SyncInfo> Parse(std::string_view text);
  // Fills a record from a JSON object; anything else gives the defaults.
  static SyncInfo FromJson(const nlohmann::json& json);
};

}  // namespace quillow

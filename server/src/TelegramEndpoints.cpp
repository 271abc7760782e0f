/*
 * Handles the two requests that change an account's Telegram reminders. Both check the form of
 * their own field before calling Owner, which verifies login, password and chat, so a malformed
 * request costs no password check. Owner returns either an account id or a filled-in refusal that
 * the endpoint passes back as it is. The store is changed only after both stages have succeeded.
 */
#include "server/src/TelegramEndpoints.h"

#include <nlohmann/json.hpp>

#include "server/src/AccountStore.h"
#include "server/src/Authenticator.h"
#include "server/src/TextRules.h"

namespace qserver {

namespace {

// A year ahead is as far as any reminder of the game reaches.
constexpr std::int64_t kLatestReminder = 366ll * 24 * 3600;

}  // namespace

// Only references are kept, so the store and the authenticator must outlive this object.
TelegramEndpoints::TelegramEndpoints(AccountStore& accounts, Authenticator& auth) : accounts_(accounts), auth_(auth) {}

// On success `refusal` is left untouched; with nullopt it holds the complete reply to send.
std::optional<std::int64_t> TelegramEndpoints::Owner(const Call& call, Reply& refusal) {
  if (auto missing = MissingField(call, {"telegram_id", "log", "pass"})) {
    refusal = *missing;
    return std::nullopt;
  }
  const AuthResult result = auth_.Check(*call.fields.Get("log"), *call.fields.Get("pass"), call.address);
  // These two states are answered as too many requests and not as "logerror", so the caller is not
  // told that its password was wrong.
  if (result.status == AuthStatus::Busy || result.status == AuthStatus::Overloaded) {
    refusal = result.status == AuthStatus::Busy ? TooManyLogins() : TooMany("hash_queue");
    return std::nullopt;
  }
  const auto chat = *call.fields.Get("telegram_id");
  // An empty identifier is refused even with the right password, so it cannot match an account
  // whose stored telegramId is empty.
  if (result.status != AuthStatus::Accepted || chat.empty()) {
    // A wrong password is held back here as everywhere, so guesses come slowly.
    refusal = Reply::Text("logerror");
    refusal.delay = result.delay;
    refusal.hold = result.hold;
    if (result.delay.count() > 0) refusal.throttledBy = "login_delay";
    return std::nullopt;
  }
  auto info = accounts_.Info(result.accountId);
  // The text is the same as for a wrong password, so it does not say that the chat was what failed
  // to match.
  if (!info || info->telegramId != chat) {
    refusal = Reply::Text("logerror");
    return std::nullopt;
  }
  return result.accountId;
}

Reply TelegramEndpoints::AddPushes(const Call& call) {
  Reply refusal;
  if (auto missing = MissingField(call, {"pushes"})) return *missing;
  const auto text = *call.fields.Get("pushes");
  const auto list = nlohmann::json::parse(text, nullptr, false);
  // An empty list is valid: it skips the loop and replaces the stored reminders with none.
  if (list.is_discarded() || !list.is_array()) return Reply::Text("\"pushes\" must be a JSON list", 400);
  std::vector<Reminder> reminders;
  for (const auto& item : list) {
    if (!item.is_object() || !item.contains("Time") || !item["Time"].is_number_integer() || !item.contains("Text") ||
        !item["Text"].is_string()) {
      return Reply::Text("every reminder needs an integer \"Time\" and a text \"Text\"", 400);
    }
    const auto seconds = item["Time"].get<std::int64_t>();
    // Both ends are allowed, 0 and 31622400 seconds. An integer beyond the signed 64-bit range
    // turns negative in the conversion above and is refused by the lower bound.
    if (seconds < 0 || seconds > kLatestReminder) {
      return Reply::Text("a reminder's \"Time\" must be 0 to a year of seconds", 400);
    }
    reminders.push_back({seconds, item["Text"].get<std::string>()});
  }
  auto account = Owner(call, refusal);
  if (!account) return refusal;
  // One bad item has already refused the whole request, so a list is never replaced in part.
  accounts_.ReplaceReminders(*account, reminders, UnixNow());
  return Reply::Text("ok");
}

Reply TelegramEndpoints::EnablePush(const Call& call) {
  if (auto missing = MissingField(call, {"enabled"})) return *missing;
  const auto enabled = *call.fields.Get("enabled");
  if (enabled != "1" && enabled != "0") return Reply::Text("\"enabled\" must be 1 or 0", 400);
  Reply refusal;
  auto account = Owner(call, refusal);
  if (!account) return refusal;
  accounts_.SetPushEnabled(*account, enabled == "1");
  return Reply::Text(enabled == "1" ? "enabled" : "disabled");
}

}  // namespace qserver

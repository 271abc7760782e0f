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

TelegramEndpoints::TelegramEndpoints(AccountStore& accounts, Authenticator& auth) : accounts_(accounts), auth_(auth) {}

std::optional<std::int64_t> TelegramEndpoints::owner(const Call& call, Reply& refusal) {
  if (auto missing = missingField(call, {"telegram_id", "log", "pass"})) {
    refusal = *missing;
    return std::nullopt;
  }
  const AuthResult result = auth_.check(*call.fields.get("log"), *call.fields.get("pass"), call.address);
  if (result.status == AuthStatus::Busy || result.status == AuthStatus::Overloaded) {
    refusal = result.status == AuthStatus::Busy ? tooManyLogins() : tooMany("hash_queue");
    return std::nullopt;
  }
  const auto chat = *call.fields.get("telegram_id");
  if (result.status != AuthStatus::Accepted || chat.empty()) {
    // A wrong password is held back here as everywhere, so guesses come slowly.
    refusal = Reply::text("logerror");
    refusal.delay = result.delay;
    refusal.hold = result.hold;
    if (result.delay.count() > 0) refusal.throttledBy = "login_delay";
    return std::nullopt;
  }
  auto info = accounts_.info(result.accountId);
  if (!info || info->telegramId != chat) {
    refusal = Reply::text("logerror");
    return std::nullopt;
  }
  return result.accountId;
}

Reply TelegramEndpoints::addPushes(const Call& call) {
  Reply refusal;
  if (auto missing = missingField(call, {"pushes"})) return *missing;
  const auto text = *call.fields.get("pushes");
  const auto list = nlohmann::json::parse(text, nullptr, false);
  if (list.is_discarded() || !list.is_array()) return Reply::text("\"pushes\" must be a JSON list", 400);
  std::vector<Reminder> reminders;
  for (const auto& item : list) {
    if (!item.is_object() || !item.contains("Time") || !item["Time"].is_number_integer() || !item.contains("Text") ||
        !item["Text"].is_string()) {
      return Reply::text("every reminder needs an integer \"Time\" and a text \"Text\"", 400);
    }
    const auto seconds = item["Time"].get<std::int64_t>();
    if (seconds < 0 || seconds > kLatestReminder) {
      return Reply::text("a reminder's \"Time\" must be 0 to a year of seconds", 400);
    }
    reminders.push_back({seconds, item["Text"].get<std::string>()});
  }
  auto account = owner(call, refusal);
  if (!account) return refusal;
  accounts_.replaceReminders(*account, reminders, unixNow());
  return Reply::text("ok");
}

Reply TelegramEndpoints::enablePush(const Call& call) {
  if (auto missing = missingField(call, {"enabled"})) return *missing;
  const auto enabled = *call.fields.get("enabled");
  if (enabled != "1" && enabled != "0") return Reply::text("\"enabled\" must be 1 or 0", 400);
  Reply refusal;
  auto account = owner(call, refusal);
  if (!account) return refusal;
  accounts_.setPushEnabled(*account, enabled == "1");
  return Reply::text(enabled == "1" ? "enabled" : "disabled");
}

}  // namespace qserver

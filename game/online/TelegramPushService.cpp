/*
 * Turns reminder lists and the on/off switch into POST requests to the game server. The public
 * calls check the account first, then hand a Send or Switch routine to Run, which starts it on the
 * component that the runner source names. Both routines are static and hold their own copy of the
 * account source, so they touch no member of the service while they wait. A failed request or a
 * logerror answer ends in the log, and the caller gets no word of it.
 */
#include "game/online/TelegramPushService.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Log.h"
#include "game/online/ServerRequest.h"

namespace quillow {

using engine::Log;

TelegramPushService::TelegramPushService(AccountSource account, RunnerSource runner)
    : account_(std::move(account)), runner_(std::move(runner)) {}

// The list starts as an explicit array, so an empty vector gives "[]" and not "null".
std::string TelegramPushService::PushesJson(const std::vector<Push>& pushList) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Push& p : pushList) list.push_back({{"Time", p.Time}, {"Text", p.Text}});
  // With the replace handler, a text holding broken UTF-8 gets a substitute character; the default
  // handler would throw here.
  return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string TelegramPushService::GetTelegramId() const {
  const TelegramAccount a = account_ ? account_() : TelegramAccount{};
  return a.info ? a.info->telegram_id : std::string();
}

bool TelegramPushService::HasTelegramPushEnabled() const {
  const TelegramAccount a = account_ ? account_() : TelegramAccount{};
  return a.info && !a.info->telegram_id.empty() && a.info->push_enabled;
}

bool TelegramPushService::IsTelegramPushAvailable() const { return !GetTelegramId().empty(); }

// Without a runner the routine is dropped, not kept for later.
void TelegramPushService::Run(engine::Routine routine) const {
  engine::Component* runner = runner_ ? runner_() : nullptr;
  if (!runner) {
    Log::Warning("TelegramPushService: no routine runner, nothing sent");
    return;
  }
  runner->StartCoroutine(std::move(routine));
}

void TelegramPushService::SetPushes(const std::vector<Push>& pushList) {
  if (!HasTelegramPushEnabled()) return;
  const std::string pushes = PushesJson(pushList);
  Log::Info("TelegramPushService.SetPushes: " + pushes);
  Run(Send(account_, pushes));
}

void TelegramPushService::ClearPush() {
  // An empty list replaces everything the server still had to send.
  if (HasTelegramPushEnabled()) Run(Send(account_, "[]"));
}

// The answer is yes without asking anyone, and it is given before the routine waits. The co_await
// also makes this function a coroutine.
engine::Routine TelegramPushService::RequestAuthorization(std::function<void(bool)> onGranted) {
  if (onGranted) onGranted(true);
  co_await engine::NextFrame();
}

// The parameters are taken by value because the coroutine outlives the call that made it;
// references could dangle by the time it resumes.
engine::Routine TelegramPushService::Send(AccountSource account, std::string pushes) {
  const TelegramAccount a = account ? account() : TelegramAccount{};
  // The account is read anew here, so a chat unlinked since the caller's check stops the request.
  if (!a.info || a.info->telegram_id.empty()) co_return;
  auto request =
      ServerRequest::Post(ServerRequest::ServerUrl() + "telegram/newAddPushes.php",
                          {{"telegram_id", a.info->telegram_id}, {"pushes", pushes}, {"log", a.log}, {"pass", a.pass}});
  co_await request;
  if (ServerRequest::Failed(*request))
    Log::Error("TelegramPushService error: " + request->error());
  else if (ServerRequest::Is(request->text(), StatusWord::logerror))
    Log::Error("TelegramPushService error: the server refused the account");
}

void TelegramPushService::SetTelegramPushEnabled(bool enabled, std::function<void()> onSet) {
  if (GetTelegramId().empty()) return;
  Run(Switch(account_, enabled, std::move(onSet)));
}

engine::Routine TelegramPushService::Switch(AccountSource account, bool enabled, std::function<void()> onSet) {
  // 1.
  const TelegramAccount a = account ? account() : TelegramAccount{};
  if (!a.info || a.info->telegram_id.empty()) co_return;
  // 2.
  const std::string url = ServerRequest::ServerUrl() + "telegram/enablePush.php";
  auto request = ServerRequest::Post(
      url, {{"telegram_id", a.info->telegram_id}, {"enabled", enabled ? "1" : "0"}, {"log", a.log}, {"pass", a.pass}});
  co_await request;
  // 4. A refused account changed nothing on the server either.
  if (ServerRequest::Failed(*request) || ServerRequest::Is(request->text(), StatusWord::logerror)) {
    // A failed request has its own error text; otherwise the body, here the logerror answer, is
    // what gets logged.
    const std::string error = ServerRequest::Failed(*request) ? request->error() : request->text();
    Log::Error("TelegramPushService.SetEnabled error " + url + ": " + error);
    co_return;
  }
  // 3. The account information is read again: it may have changed while the server answered.
  Log::Info("TelegramPushService.SetEnabled success " + url + ": " + request->text());
  const TelegramAccount now = account ? account() : TelegramAccount{};
  // When the account information has gone during the wait, there is no flag to set and onSet does
  // not run.
  if (!now.info) co_return;
  now.info->push_enabled = enabled;
  const std::string value = now.info->push_enabled ? "True" : "False";
  Log::Info("syncInfo.push_enabled: " + value + ", newSyncInfo.push_enabled: " + value);
  if (onSet) onSet();
}

}  // namespace quillow

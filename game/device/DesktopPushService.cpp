/*
 * Delivers reminders over two channels that are switched separately: transient systemd user timers
 * on this computer, and the Telegram service, which gets the same list. The local switch is a
 * stored setting, while the Telegram switch is asked of the service given to the constructor;
 * without that service the Telegram queries answer false. A local set goes out in a fixed order:
 * check that the user instance answers, stop the old timers, then start one timer for each
 * reminder still to come.
 */
#include "game/device/DesktopPushService.h"

#include <cstdio>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ProgramRunner.h"
#include "game/controller/CoroutineRunner.h"
#include "game/data/MainSave.h"
#include "game/data/SettingsKeys.h"
#include "game/online/PlatformServices.h"
#include "game/online/TelegramPushService.h"

namespace quillow {

using engine::Log;

namespace {

// The title of every reminder.
constexpr const char* kNotificationTitle = "Quillow";

// systemd puts the values of its environment in place of "$NAME" in a unit's command line;
// "$$" is a plain "$", so that a text shows as it was written.
std::string KeepDollars(const std::string& text) {
  // "Only $5" becomes "Only $$5", which systemd turns back into the first form.
  std::string out;
  for (char ch : text) {
    out += ch;
    if (ch == '$') out += '$';
  }
  return out;
}

// The account as the Telegram service sees it: the sync service's own record.
TelegramAccount CurrentAccount() {
  ISyncPlatformService& sync = PlatformServices::SyncService();
  TelegramAccount account;
  // The switch updates the service's copy of the record in place.
  account.info = const_cast<SyncInfo*>(sync.GetSyncInfo());
  for (const auto& [key, value] : sync.PrepareSyncData()) {
    if (key == "log") account.log = value;
    if (key == "pass") account.pass = value;
  }
  return account;
}

}  // namespace

DesktopPushService::DesktopPushService(std::unique_ptr<TelegramPushService> telegramPushService)
    : _telegramPushService(std::move(telegramPushService)) {}

DesktopPushService::~DesktopPushService() = default;

std::unique_ptr<IPushService> DesktopPushService::Make() {
  // The account and the component are passed as functions, so they are looked up when the service
  // asks for them and not when it is made.
  auto telegram = std::make_unique<TelegramPushService>(
      [] { return CurrentAccount(); }, [] { return static_cast<engine::Component*>(CoroutineRunner::use()); });
  return std::make_unique<DesktopPushService>(std::move(telegram));
}

bool DesktopPushService::Stat() const { return IsLocalPushEnabled() || HasTelegramPushEnabled(); }

PushType DesktopPushService::Type() const {
  // With both channels on, Telegram decides the type.
  return HasTelegramPushEnabled() ? PushType::AfterSave : PushType::AfterExit;
}

void DesktopPushService::SetPushes(const std::vector<Push>& pushList) {
  if (IsLocalPushEnabled()) ScheduleLocal(pushList);
  if (HasTelegramPushEnabled()) _telegramPushService->SetPushes(pushList);
}

void DesktopPushService::ClearPush() {
  if (IsLocalPushEnabled() && HasUserTimers()) CancelLocal();
  if (HasTelegramPushEnabled()) _telegramPushService->ClearPush();
}

engine::Routine DesktopPushService::RequestAuthorization(std::function<void(bool)> onGranted) {
  const bool allowed = HasUserTimers();
  // The answer is given before the routine ends, without waiting a frame.
  if (onGranted) onGranted(allowed);
  co_return;
}

void DesktopPushService::SetLocalPushEnabled(bool enabled) {
  MainSave::SetInt(SettingsKey::kPush, enabled ? 1 : 0);
  MainSave::Save();
}

bool DesktopPushService::IsLocalPushEnabled() const {
  // A missing key counts as off, so nothing is scheduled here until a 1 has been stored.
  return MainSave::HasKey(SettingsKey::kPush) && MainSave::GetInt(SettingsKey::kPush, 0) == 1;
}

void DesktopPushService::SetTelegramPushEnabled(bool enabled, std::function<void()> onSet) {
  if (_telegramPushService) _telegramPushService->SetTelegramPushEnabled(enabled, std::move(onSet));
}

bool DesktopPushService::HasTelegramPushEnabled() const {
  return _telegramPushService && _telegramPushService->HasTelegramPushEnabled();
}

bool DesktopPushService::IsTelegramPushAvailable() const {
  return _telegramPushService && _telegramPushService->IsTelegramPushAvailable();
}

std::string DesktopPushService::CalendarTime(engine::DateTime utc) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", engine::Year(utc), engine::Month(utc),
                engine::Day(utc), engine::Hour(utc), engine::Minute(utc), engine::Second(utc));
  return text;
}

std::vector<std::string> DesktopPushService::ScheduleCommand(const Push& push, size_t index, engine::DateTime utcNow) {
  // push.Time counts seconds from utcNow: 90 at 15:28:30 gives the calendar time 15:30:00.
  // AccuracySec narrows systemd's default window of one minute, and --collect lets a unit be
  // unloaded even after it failed. Each "--" ends the options, so a reminder that begins with a
  // dash is still taken as text.
  return {"systemd-run",
          "--user",
          "--quiet",
          "--collect",
          "--unit=" + std::string(kUnitPrefix) + std::to_string(index),
          "--description=Quillow reminder",
          "--on-calendar=" + CalendarTime(engine::AddSeconds(utcNow, push.Time)),
          "--timer-property=AccuracySec=1s",
          "--",
          "notify-send",
          "--app-name=Quillow",
          "--",
          kNotificationTitle,
          KeepDollars(push.Text)};
}

bool DesktopPushService::HasUserTimers() {
  // Reading a property needs an answer from the user instance, so this tests for one without
  // changing any unit.
  const engine::ProgramResult answer = engine::RunProgram({"systemctl", "--user", "show", "--property=Version"});
  if (answer.ok()) return true;
  Log::Warning("Reminders: no systemd user instance answers" +
               (answer.error.empty() ? std::string() : " (" + answer.error + ")"));
  // The flag goes up even when nobody listens, so TimersMissing has to be set before the first
  // check.
  if (!timersMissingSaid_) {
    timersMissingSaid_ = true;
    if (TimersMissing) TimersMissing();
  }
  return false;
}

void DesktopPushService::ScheduleLocal(const std::vector<Push>& pushList) {
  if (!HasUserTimers()) return;
  // The units are named by their place in the list: the previous set goes first.
  CancelLocal();
  // One moment serves the whole list, so the gaps between reminders stay as given however long the
  // programs take to run.
  const engine::DateTime now = engine::Engine::Get().clock().UtcNow();
  size_t index = 0;
  for (const Push& push : pushList) {
    // A moment already past would never come.
    if (push.Time <= 0) continue;
    // The index grows only for reminders that reach this line: times 0, 60 and 120 give units 0
    // and 1. One that fails is logged and the rest still follow.
    const engine::ProgramResult result = engine::RunProgram(ScheduleCommand(push, index++, now));
    if (!result.ok())
      Log::Warning("Reminders: a reminder could not be handed to the user's timers" +
                   (result.error.empty() ? std::string() : " (" + result.error + ")"));
  }
}

// A stopped transient timer is unloaded, which frees its unit name for the next set.
void DesktopPushService::CancelLocal() {
  // The pattern is matched by systemctl itself among the user's loaded units.
  engine::RunProgram({"systemctl", "--user", "stop", std::string(kUnitPrefix) + "*.timer"});
}

}  // namespace quillow

#pragma once
// Reminders on the Linux desktop. Each reminder is handed to the player's own systemd timers
// (a transient user timer per reminder) that run the desktop's notifier at its time, so the
// notification appears even while the game is closed. The Telegram side is passed on to the
// Telegram service. A reminder carries only its text: never the save, the login or the password.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "game/online/IPushService.h"

namespace quillow {

class TelegramPushService;

class DesktopPushService : public IPushService, public IPushServiceLocal, public IPushServiceWithTelegram {
 public:
  // The user units of the reminders are named kUnitPrefix + their place in the list.
  static constexpr const char* kUnitPrefix = "quillow-reminder-";

  explicit DesktopPushService(std::unique_ptr<TelegramPushService> telegramPushService = nullptr);
  ~DesktopPushService() override;
  // The service of the running game, with the Telegram service of the player's account.
  static std::unique_ptr<IPushService> Make();

  bool Stat() const override;
  PushType Type() const override;
  PushSendType SendType() const override { return PushSendType::NonReplaceble; }
  void SetPushes(const std::vector<Push>& pushList) override;
  void ClearPush() override;
  // Nothing to ask on the desktop: allowed when the player has a systemd user instance.
  engine::Routine RequestAuthorization(std::function<void(bool)> onGranted) override;

  void SetLocalPushEnabled(bool enabled) override;
  bool IsLocalPushEnabled() const override;

  void SetTelegramPushEnabled(bool enabled, std::function<void()> onSet) override;
  bool HasTelegramPushEnabled() const override;
  bool IsTelegramPushAvailable() const override;

  // Heard once in the service's life (one run of the game), the first time reminders on this
  // computer are on but the player has no systemd user instance to keep them.
  std::function<void()> TimersMissing;

  // The systemd-run command that shows `push` at `utcNow` + its time, as unit `index`.
  static std::vector<std::string> ScheduleCommand(const Push& push, size_t index, engine::DateTime utcNow);
  // A calendar moment as systemd reads it, in UTC: "2026-12-24 15:30:00 UTC".
  static std::string CalendarTime(engine::DateTime utc);

 private:
  // The player's systemd user instance answers; says so once when it does not.
  bool HasUserTimers();
  void ScheduleLocal(const std::vector<Push>& pushList);
  void CancelLocal();

  std::unique_ptr<TelegramPushService> _telegramPushService;
  bool timersMissingSaid_ = false;
};

}  // namespace quillow

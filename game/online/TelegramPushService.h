#pragma once
// Reminders as Telegram messages: the game hands its reminder list to the game server, which
// sends them to the chat linked to the account, and switches that sending on and off. What
// it knows of the account (the linked chat, whether sending is on, the login and password
// the server checks) is read again on every call.
#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "game/online/Push.h"
#include "game/online/SyncInfo.h"

namespace engine {
class Component;
}

namespace quillow {

// The account as the service sees it: its information (none while there is none) and the
// login and password that every Telegram request carries, so that nobody changes another
// player's reminders by guessing a chat number.
struct TelegramAccount {
  SyncInfo* info = nullptr;
  std::string log;
  std::string pass;
};

class TelegramPushService {
 public:
  using AccountSource = std::function<TelegramAccount()>;
  // The host of the service's routines (the process-wide routine runner).
  using RunnerSource = std::function<engine::Component*()>;

  TelegramPushService(AccountSource account, RunnerSource runner);

  bool Stat() const { return HasTelegramPushEnabled(); }
  PushType Type() const { return PushType::AfterSave; }
  PushSendType SendType() const { return PushSendType::Replaceble; }
  // The list goes to the server when sending is on; it replaces what the server still had.
  void SetPushes(const std::vector<Push>& pushList);
  void ClearPush();
  engine::Routine RequestAuthorization(std::function<void(bool)> onGranted);

  // Asks the server to switch sending; `onSet` runs once the server has done it.
  void SetTelegramPushEnabled(bool enabled, std::function<void()> onSet);
  bool HasTelegramPushEnabled() const;
  bool IsTelegramPushAvailable() const;
  // The linked chat, empty when there is none or no account information.
  std::string GetTelegramId() const;

  // The reminder list as the server takes it: [{"Time": seconds, "Text": text}, ...].
  static std::string PushesJson(const std::vector<Push>& pushList);

 private:
  static engine::Routine Send(AccountSource account, std::string pushes);
  static engine::Routine Switch(AccountSource account, bool enabled, std::function<void()> onSet);
  void Run(engine::Routine routine) const;

  AccountSource account_;
  RunnerSource runner_;
};

}  // namespace quillow

#pragma once
// The reminders while the game is closed: from the game as it is saved, when each need runs
// out, the pets and the fish get hungry, the plant dries, orders arrive, the speed-up and a
// learning stage end; the list goes to the notification service at the save or at closing,
// and is cancelled whenever the room starts again. The reminders' menu entries switch the
// channels (this computer, Telegram) on and off.
#include <functional>
#include <vector>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "game/online/IPushService.h"

namespace quillow {

class Cont;

// How the reminders' menu entry and its two sub-entries look: hidden or shown, and their
// colour in the controller's colour list (0 off, 1 on).
struct PushMenuLooks {
  bool entryHidden = false, localHidden = false, telegramHidden = false;
  int entryColor = 0, localColor = 0, telegramColor = 0;
};

class PushController : public engine::Singleton<PushController> {
 public:
  static constexpr int kTwoWeeks = 1209600;
  // The reminders are counted down to these moments before the end, in seconds.
  static constexpr int kMarks[6] = {120, 900, 3600, 7200, 10800, 21600};

  void Awake() override;

  PushType GetPushType() const { return pushService ? pushService->Type() : PushType::None; }
  bool Stat() const { return pushService && pushService->Stat(); }

  // At the room start: the service of the registry, the reminders of last time cancelled,
  // the menu entries as the service allows.
  void InitPushService();
  void UpdateButtonState();
  // Builds the reminders from the saved game and hands them to the service.
  void SetPushes();
  void ClearPush();
  void ChangeLocalPush();
  void ChangeTelegramPush();
  // Asks the service for the permission to show reminders.
  void PushRegister();
  engine::Routine RequestAuthorization();

  // Raised whenever the menu entries' looks change (the menu applies them).
  std::function<void(const PushMenuLooks&)> MenuChanged;
  const PushMenuLooks& menuLooks() const { return looks_; }

  bool send = false;
  Cont* c = nullptr;
  IPushService* pushService = nullptr;

 private:
  // The fish live as long as the smallest reserve of the aquarium lasts.
  double FishLastTime() const;
  std::vector<Push> BuildPushes() const;

  PushMenuLooks looks_;
};

}  // namespace quillow

#pragma once
// A notification service: it takes the game's reminder lists and shows them while the game
// is closed. What a service can do besides is in the small interfaces below; a caller asks
// for one with `As<T>()` and skips the step when it is not offered.
#include <functional>
#include <vector>

#include "engine/Routine.h"
#include "game/online/Push.h"

namespace quillow {

class IPushService {
 public:
  using PushType = quillow::PushType;
  using PushSendType = quillow::PushSendType;

  virtual ~IPushService() = default;

  // Some channel is on.
  virtual bool Stat() const = 0;
  // When the game hands its list over.
  virtual PushType Type() const = 0;
  virtual PushSendType SendType() const = 0;
  virtual void SetPushes(const std::vector<Push>& pushList) = 0;
  // Cancels every reminder handed over before.
  virtual void ClearPush() = 0;
  // Asks for the permission to show reminders; `onGranted` hears the answer.
  virtual engine::Routine RequestAuthorization(std::function<void(bool)> onGranted) = 0;

  template <class T>
  T* As() {
    return dynamic_cast<T*>(this);
  }
};

// Reminders shown by this device itself, switched on and off by the player.
class IPushServiceLocal {
 public:
  virtual ~IPushServiceLocal() = default;
  virtual void SetLocalPushEnabled(bool enabled) = 0;
  virtual bool IsLocalPushEnabled() const = 0;
};

// Reminders sent as Telegram messages by the game server.
class IPushServiceWithTelegram {
 public:
  virtual ~IPushServiceWithTelegram() = default;
  // `onSet` runs once the server has switched.
  virtual void SetTelegramPushEnabled(bool enabled, std::function<void()> onSet) = 0;
  virtual bool HasTelegramPushEnabled() const = 0;
  virtual bool IsTelegramPushAvailable() const = 0;
};

}  // namespace quillow

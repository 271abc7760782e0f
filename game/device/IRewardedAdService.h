#pragma once
// A rewarded-video service as the game uses it: initialised once with the game's identifier,
// a placement loaded and shown, and its answers through the listener.
#include <functional>
#include <string>

namespace quillow {

class IRewardedAdService {
 public:
  // How a shown advert ended: watched to the end, or closed before.
  enum class Completion { Completed, Skipped };

  struct Listener {
    std::function<void()> initializationComplete;
    std::function<void(const std::string&)> initializationFailed;
    std::function<void()> loaded;
    std::function<void(const std::string&)> loadFailed;
    std::function<void(const std::string&)> showFailed;
    std::function<void()> showStarted;
    std::function<void()> clicked;
    std::function<void(Completion)> showCompleted;
  };

  virtual ~IRewardedAdService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode, Listener listener) = 0;
  virtual void Load(const std::string& placement) = 0;
  virtual void Show(const std::string& placement) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsShowing() const = 0;
};

}  // namespace quillow

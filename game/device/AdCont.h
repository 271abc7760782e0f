#pragma once
// The rewarded adverts: one controller for the whole run (it survives scene changes), which
// starts the service, shows an advert for a reward kind and, once it was watched to the end,
// hands the kind to the game controller.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/device/IRewardedAdService.h"

namespace quillow {

class AdCont : public engine::Component {
 public:
  static AdCont* use() { return use_; }
  // Finds or makes the service a new controller uses (the game's registry sets the desktop's
  // card; tests their own). The service outlives the controller or lives on its object.
  static inline std::function<IRewardedAdService*(AdCont&)> serviceFactory;

  // The build's settings of the advertising account.
  static inline std::string gameId = "quillow-desktop";
  static inline std::string placement = "rewardedVideo";

  void Awake() override;
  void OnDestroy() override;

  bool IsInitialized() const { return service_ && service_->IsInitialized(); }
  bool IsShowing() const { return service_ && service_->IsShowing(); }
  void AdInitialize();
  void AdLoad();
  // Shows an advert for reward kind v (when the service is ready).
  void MainShowAd(int v);

  int copyAd = 0;  // the reward kind of the advert being shown

 private:
  IRewardedAdService::Listener MakeListener();
  engine::Routine WaitToReinit();
  engine::Routine GetReward();

  static inline AdCont* use_ = nullptr;
  IRewardedAdService* service_ = nullptr;
  bool reinit = false;  // a re-initialisation is waiting
};

}  // namespace quillow

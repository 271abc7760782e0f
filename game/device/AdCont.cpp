/*
 * Runs rewarded adverts as a chain driven by the service's answers: finished initialisation leads
 * to a load, an advert watched to the end leads to the reward, and another load follows the
 * reward. MainShowAd keeps the reward kind in copyAd, and the completion answer then pays it out
 * or drops it. The first controller to wake holds use_ and lives through scene changes, while
 * later ones remove themselves.
 */
#include "game/device/AdCont.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "game/controller/Cont.h"

namespace quillow {

using engine::Log;

void AdCont::Awake() {
  // One for the whole run: a scene that brings another keeps the first.
  if (use_ && use_ != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  use_ = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  if (serviceFactory) service_ = serviceFactory(*this);
  AdInitialize();
}

// A spare controller removed in Awake never became use_, so its end must leave the first one's
// pointer alone.
void AdCont::OnDestroy() {
  if (use_ == this) use_ = nullptr;
}

void AdCont::AdInitialize() {
  if (service_) service_->Initialize(gameId, false, MakeListener());
}

void AdCont::AdLoad() {
  if (service_) service_->Load(placement);
}

void AdCont::MainShowAd(int v) {
  copyAd = v;
  if (IsInitialized()) service_->Show(placement);
}

IRewardedAdService::Listener AdCont::MakeListener() {
  IRewardedAdService::Listener l;
  l.initializationComplete = [this] {
    Log::Info("Ads initialization complete");
    AdLoad();
  };
  l.initializationFailed = [this](const std::string& why) {
    Log::Warning("Ads initialization failed: " + why);
    // The flag stays up for the whole wait, so a further failure within those two seconds starts
    // no second timer.
    if (!reinit) StartCoroutine(WaitToReinit());
  };
  l.loaded = [] { Log::Info("Ad loaded"); };
  l.loadFailed = [this](const std::string& why) {
    Log::Warning("Ad failed to load: " + why);
    AdLoad();
  };
  l.showFailed = [this](const std::string& why) {
    Log::Warning("Ad show failed: " + why);
    AdLoad();
  };
  l.showStarted = [] { Log::Info("Ad show started"); };
  l.clicked = [] { Log::Info("Ad clicked"); };
  l.showCompleted = [this](IRewardedAdService::Completion how) {
    const bool watched = how == IRewardedAdService::Completion::Completed;
    Log::Info("Ad show complete: " + std::string(watched ? "COMPLETED" : "SKIPPED") + ", reward " +
              std::to_string(copyAd));
    if (watched)
      StartCoroutine(GetReward());
    else
      copyAd = 0;
  };
  return l;
}

engine::Routine AdCont::WaitToReinit() {
  reinit = true;
  co_await engine::Seconds(2);
  AdInitialize();
  reinit = false;
}

// The reward goes to the game controller of the room, once there is one.
engine::Routine AdCont::GetReward() {
  Cont* c = nullptr;
  while (!(c = Cont::use())) co_await engine::NextFrame();
  // The kind is read only after the wait for a controller, so copyAd has to keep its value until
  // this call.
  c->AdComplete(copyAd);
  AdLoad();
  copyAd = 0;
}

}  // namespace quillow

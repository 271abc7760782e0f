#pragma once
// The desktop's stand-in for a rewarded advert: no advertising network, no request; a short
// card of thanks with a countdown, drawn by the game. It counts as watched only when the
// countdown has run out; closing it before (its button or the back key) grants nothing.
#include "engine/Component.h"
#include "game/device/IRewardedAdService.h"

namespace quillow {

class ThankYouCard : public engine::Component, public IRewardedAdService {
 public:
  static constexpr float kSeconds = 5;

  void Initialize(const std::string& gameId, bool testMode, Listener listener) override;
  void Load(const std::string& placement) override;
  void Show(const std::string& placement) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsShowing() const override { return showing_; }

  void Update() override;
  void OnGUI() override;
  bool GuiModal() const override { return showing_; }

  // Seconds still to wait while the card is shown.
  float left() const { return left_; }
  // The card's close button, as the player presses it.
  void Close();

 private:
  void End(Completion how);

  Listener listener_;
  bool initialized_ = false;
  bool showing_ = false;
  float left_ = 0;
};

}  // namespace quillow

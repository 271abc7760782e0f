#pragma once
// The loading screen as the player sees it: the title, the loading word with its dots, and,
// when the account holds another game than this device's, the question which one to play.
#include <memory>

#include "engine/Component.h"
#include "engine/GuiStyle.h"

namespace quillow {

class LoadingScreen : public engine::Component {
 public:
  // The question before the account's game replaces this device's, and its two answers.
  static constexpr int kReplaceQuestionText = 4721;
  static constexpr int kTakeAccountsGameText = 4722;
  static constexpr int kKeepDevicesGameText = 4723;

  void Configure(const nlohmann::json& fields) override;
  void OnGUI() override;

  std::shared_ptr<engine::GUISkin> guiSkin = std::make_shared<engine::GUISkin>();
};

// The skip button: shown once a busy account has been waited for long enough, it goes on to
// the room with the device's save.
class SkipSync : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void OnGUI() override;

  std::shared_ptr<engine::GUISkin> guiSkin = std::make_shared<engine::GUISkin>();
};

}  // namespace quillow

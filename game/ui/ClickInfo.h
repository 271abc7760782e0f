#pragma once
// A room thing that only explains itself: a tap shows its text in the text window.
#include <string>

#include "engine/Component.h"

namespace quillow {

class ClickInfo : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  // The message "Click": shows the title and the text unless the menus are blocked or hidden.
  void Click();

  std::string title;
  std::string text;
  int titleNum = 0;
  int textNum = 0;
};

}  // namespace quillow

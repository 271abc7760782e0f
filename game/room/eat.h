#pragma once
// The food place: a tap on it opens the food choice, or, on the coffee machine, its dialog.
#include "engine/Component.h"

namespace quillow {

class eat : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;

  // The food entry of the place's menu.
  void Choose();

  bool coffee = false;  // this is the coffee machine
};

}  // namespace quillow

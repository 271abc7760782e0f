#pragma once
// The bed's menu entry to listen to a hologram pillow: shown only while the bed offers it.
#include <string>

#include "engine/Component.h"

namespace quillow {

class TulpaBedEntry : public engine::Component {
 public:
  // Scene fields: "bed" (the bed's path), "entry" (the index of the entry in the bed's menu).
  void Configure(const nlohmann::json& fields) override;
  void Update() override;

  std::string bedPath = "Room/Bed";
  int entry = 0;
};

}  // namespace quillow

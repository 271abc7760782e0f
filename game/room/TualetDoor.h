#pragma once
// The toilet behind door 2: the toilet's first menu entry can be chosen only while the
// character needs the toilet.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "game/room/MenuEntryLooks.h"

namespace quillow {

class TualetDoor : public engine::Component, public MenuEntryLooks {
 public:
  // Scene field: "clickObject" (path of the toilet's clickable object; empty: this object).
  void Configure(const nlohmann::json& fields) override;

  engine::GameObject* LooksTarget() const override;
  std::vector<MenuEntryLook> EntryLooks() const override;

  std::string clickObject;
};

}  // namespace quillow

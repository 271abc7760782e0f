#pragma once
// A wall lamp with its own switch. The character walks to it and flips it; a saved lamp
// (`saveNum` into `lampStat` of the game data) keeps its state across starts. It cannot be
// switched on during a power cut, and the fuse box puts it out.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "game/room/MenuEntryLooks.h"

namespace quillow {

class lamp : public engine::Component, public MenuEntryLooks {
 public:
  // Scene fields: "lampObj" (path of the lamp's light or model), "saveNum", "actionNum",
  // "actionNum2".
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Flips the lamp (the menu entry's message "LampTurn").
  void LampTurn();
  // Shows the lamp's light as `stat` says.
  void Apply();

  engine::GameObject* LooksTarget() const override { return gameObject(); }
  std::vector<MenuEntryLook> EntryLooks() const override;

  int actionNum = 2;
  int actionNum2 = -1;
  std::string lampObj;
  int saveNum = -1;  // -1: not saved
  bool stat = false;

 private:
  bool Saved(bool& into) const;
};

}  // namespace quillow

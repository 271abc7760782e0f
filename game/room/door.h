#pragma once
// A door of the room: the front door (0), where deliveries and visitors arrive, the
// neighbour's door across the landing (1), and the toilet door (2). It swings open and shut;
// what stands behind it (`workGroup`) shows while it is open or moving, and the light
// beyond falls into the room as far as the leaf lets it.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/room/MenuEntryLooks.h"

namespace engine {
class Animator;
class Light;
}  // namespace engine

namespace quillow {

class door : public engine::Component, public MenuEntryLooks {
 public:
  // Scene fields: "num", "workGroup" and "light" (paths), "openYRot", "openAngle"; the
  // animation is an Animator on the same object when there is one.
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void Open();
  void Close();
  // The character arrived at the door (or it was tapped with nothing to walk to).
  void Click();

  bool IsOpen() const { return work; }

  // The door tells its clickable object nothing about looks; it hears whether the menu is open.
  engine::GameObject* LooksTarget() const override { return gameObject(); }
  std::vector<MenuEntryLook> EntryLooks() const override { return {}; }
  void MenuShown(bool open) override { menuOpen_ = open; }

  int num = 0;        // 0 front door, 1 neighbour's door, 2 toilet door
  bool work = false;  // open
  std::string workGroup;
  std::string light;
  float lIntensity = 0;   // the light's full intensity, taken at the start
  float openYRot = 30;    // the leaf's angle at which the light is full
  float openAngle = 90;   // degrees the leaf swings around the vertical axis
  bool clickable = true;  // off while the neighbour's door is being visited

 private:
  engine::Routine NeighbourVisit();
  void SetClickable(bool v);
  engine::Animator* a_ = nullptr;
  engine::Light* light_ = nullptr;
  engine::GameObject* workGroup_ = nullptr;
  bool menuOpen_ = false;
};

}  // namespace quillow

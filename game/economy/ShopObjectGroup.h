#pragma once
// A room object whose action menu lists the items of one shop category (the bed's pillows,
// the shelf's figures, the wall's posters): one entry per item, refreshed when the
// character reaches the object, so only what is owned and not in use is offered.
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace quillow {

class ActionMenu;
class PC;

class ShopObjectGroup : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Builds the menu entries, one per item of the category.
  void SetOptions();
  // The character has reached the object: the status display steps aside and the
  // entries are refreshed from the save.
  void ObjectAnswer();
  // Only what is owned and not in use is offered; the object has a menu only while there is some.
  void Refresh();

  ActionMenu* co = nullptr;
  int child = -1;  // -1: the menu's top level; else the top-level entry whose children are filled
  PC* pc = nullptr;
  bool isPillow = false, isFigures = false, isPosters = false;
  int itemNum = 0;  // the category
  std::string message = "SetPillow";
  bool hideUse = true;
  engine::GameObject* targetGUI = nullptr;
  int ySide = 6;

 private:
  std::string targetPath_;
  std::string pcPath_ = "Room/Desk/PC";
};

}  // namespace quillow

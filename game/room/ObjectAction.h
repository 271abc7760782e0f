#pragma once
// The entries of a room object's action menu: a list of actions, each of which may open a
// second and a third list beside the first. The room's rules fill and change them; the
// clickable object that shows the menu draws them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "game/events/PlayerAction.h"
#include "game/events/ScrollController.h"

namespace quillow {

// One entry of an object's menu.
struct ObjectAction : PlayerAction {
  std::string messageHimself;  // sent to the clicked object itself
  int messageHimselfNum = 0;   // its argument (-1: true)
  int num = 0;                 // the character's activity this entry stands for (highlighted while it runs)
  bool disableAction = true;   // choosing it first stops what the character is doing
  int childActionYSide = 0;    // rows by which the list it opens is shifted (negative: up)
  std::function<void(glm::vec2)> guiRender;  // extra drawing while its list is open
};

// A second-level entry: may open a third list.
struct ChildAction : ObjectAction {
  float guiX = 0;  // horizontal offset target while its list is open; 0 = keep
  std::vector<ObjectAction> actions;
  float sideButton = 0;  // extra height of its list's window, in rows of the unit
  std::shared_ptr<ScrollController> scrollController = std::make_shared<ScrollController>();
};

// A first-level entry: may open a second list.
struct MainActions : ObjectAction {
  float guiX = 0;
  std::vector<ChildAction> actions;
  float sideButton = 0;
  std::shared_ptr<ScrollController> scrollController = std::make_shared<ScrollController>();
};

void from_json(const nlohmann::json& j, ObjectAction& a);
void from_json(const nlohmann::json& j, ChildAction& a);
void from_json(const nlohmann::json& j, MainActions& a);

}  // namespace quillow

#pragma once
// A clickable thing in the room (bed, desk, fridge, door, pets...). A tap walks the
// character to it and opens its small floating menu beside the character or the object: a
// list of actions, each of which may open a second and a third list beside the first.
// Choosing an action sends a named message, may start a dialog, may stop what the
// character is doing, and usually closes the menu.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/events/ScrollController.h"
#include "game/room/ActionMenu.h"
#include "game/room/ObjectAction.h"

namespace engine {
class GameObject;
}

namespace quillow {

class Cont;
class GUIManager;
class Player;

class ClickObject : public engine::Component, public ActionMenu {
 public:
  ClickObject();
  ~ClickObject() override;

  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDisable() override;

  // The object was tapped at world point v (the message "Click" with the hit point).
  void Click(glm::vec3 v) override;
  // The character has arrived, or no walk was needed: opens or toggles the menu (the
  // message "ObjectAnswer").
  void ObjectAnswer();
  // The menu may be open: maxDist 0 always, negative never, positive while the character
  // is closer than that.
  bool CheckDist() const;
  // Opens (v) or fades out and closes the menu; w keeps the need bars as they are.
  engine::Routine GUIStat(bool v, bool w);
  // Runs GUIStat as this object's routine, replacing one still running.
  void StartGUIStat(bool v, bool w);
  // Chooses entry v at index i of its list.
  void Action(ObjectAction& v, int i);
  // Opens the list of entry v (index i) when it has one and is enabled.
  bool NextList(ObjectAction& v, int i);
  // Takes the looks the room objects give this menu's entries.
  void ApplyEntryLooks();
  // Sends message v to g with n, or with true (1) when n is -1.
  static void Message(engine::GameObject* g, const std::string& v, int n);

  bool MenuStat() const override { return menu; }
  engine::Component& component() override { return *this; }
  bool GetRenderStat() const { return menu; }
  float GetColorA() const { return colorA; }
  // The menu is anchored beside the character rather than at a point of its own.
  bool AnchoredAtCharacter() const;

  // Draws one list at the current anchor and moves the anchor as it goes.
  void RenderSelectAction(std::vector<ObjectAction*>& v, const std::string& title, bool ySideStat, float sb, bool main,
                          std::shared_ptr<ScrollController>& sc);

  // Every clickable object alive (the controller closes their menus).
  static const std::vector<ClickObject*>& All();
  // Fades out and closes every open menu of an active object but `except`.
  static void CloseAll(const ActionMenu* except);

  // Scene fields.
  std::string objName;
  int objNameNum = 0;
  bool plane = false;
  bool go = true;
  glm::vec2 goLimitX{-4, 4};
  glm::vec2 goLimitZ{-8, -2};
  int playerScaleX = 0;
  bool guiStat = true;
  int actionNum = 0;
  int ignoreActionNum = 0;
  float maxDist = 0;
  glm::vec3 customTarget{0.0f};
  float guiX = 0;
  float nootropNum = 0;
  int dbNum = 0;
  float sideButton = 0;
  Cont* c = nullptr;
  glm::vec3 customGUIPositionSA{0.0f};
  std::function<void(glm::vec2)> guiRender;
  std::shared_ptr<ScrollController> scrollController = std::make_shared<ScrollController>();

  // State.
  bool menu = false;
  bool tMenu = false;
  float colorA = 0;
  float tColorA = 0;
  int cca = -1;
  int cca2 = -1;
  float targetX = 0;
  glm::vec2 localGuiCurrect{0.0f};
  glm::vec2 cGUICurrect{0.0f};

  // The drag lock of the menu lists and the anchored menu's layout are in GameFlags.

 private:
  Player* player() const;
  GUIManager* gm() const;
  // The horizontal side menus open to: +1 right, -1 left (the current pose's coofGShift).
  float Side() const;
  // Where the character's needs panel floats, as the character's menu anchor.
  glm::vec2 CharacterAnchor() const;
  void ClampToScreen();
  float BaseX() const;

  engine::RoutineId guiStatRoutine_;
  glm::vec2 anchor_{0.0f};  // the drawing pass's moving anchor
  float side_ = 1;          // the side the open lists go to in this pass (the pose's, unless it has no room)
  int drawingLevel_ = 0;    // the list being drawn: 0 the first, 1 the second, 2 the third
  int keyLevel_ = -1;       // the list the arrow keys picked an entry of (-1 none) ...
  int keyRow_ = -1;         // ... and its visible row
  float baseX_ = 0;         // the offset the menu returns to when it names none
};

}  // namespace quillow

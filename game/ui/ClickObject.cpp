/*
 * Runs the tap menu of a room object, up to three lists deep. A tap comes in as Click, which sends
 * the character off or sends ObjectAnswer, and ObjectAnswer opens or closes the menu through
 * StartGUIStat. GUIStat sets the goals, Update moves the alpha and the sideways offset towards
 * them, and OnGUI draws while menu is set. cca and cca2 are the open entries of the first and
 * second list, -1 for none. The lists share anchor_, which each one moves for the next, so they
 * must be drawn in order.
 */
#include "game/ui/ClickObject.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/controller/GameFlags.h"
#include "game/data/ContentRecords.h"
#include "game/data/GuiPictures.h"
#include "game/life/Player.h"
#include "game/room/MenuEntryLooks.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"
#include "game/ui/GuiMetrics.h"
#include "game/ui/MenuPlacement.h"
#include "game/ui/ScreenCentre.h"

namespace quillow {

using engine::Color;
using engine::Rect;

namespace {

Color Tinted(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Lands exactly on the target instead of passing it: from 0.95 towards 1 with a step of 0.08 the
// result is 1, not 1.03. The tests for colorA above 0 and at least 1 depend on that.
float LookTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

void ReadLookVec2(const nlohmann::json& j, const char* key, glm::vec2& into) {
  auto it = j.find(key);
  if (it != j.end() && it->is_array() && it->size() == 2) into = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void ReadLookVec3(const nlohmann::json& j, const char* key, glm::vec3& into) {
  auto it = j.find(key);
  if (it != j.end() && it->is_array() && it->size() == 3)
    into = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// An exact zero vector means "not set" for customTarget and both GUI positions, so none of them
// can name the origin itself.
bool IsZeroLook(glm::vec3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// A list's title: the entry's text, or its plain name when it has no text number.
std::string Title(const ObjectAction& e) { return e.nameNum != 0 ? Localization::GetText(e.nameNum) : e.name; }

// Holds plain pointers without owning them: the constructor adds an object and the destructor
// removes it. As a local static, the list exists before the first object registers.
std::vector<ClickObject*>& ClickObjects() {
  static std::vector<ClickObject*> all;
  return all;
}

template <class T>
int VisibleCount(const std::vector<T>& v) {
  return int(std::count_if(v.begin(), v.end(), [](const T& e) { return !e.hide; }));
}

// Rows of visible entries before index i (and i itself when `including`).
template <class T>
int VisibleUpTo(const std::vector<T>& v, int i) {
  // Entry i counts too, if it is visible. With entry 1 of three hidden, i = 1 gives 1 and i = 2
  // gives 2.
  int n = 0;
  for (int k = 0; k <= i && k < int(v.size()); ++k)
    if (!v[size_t(k)].hide) ++n;
  return n;
}

// The three levels hold different entry types, and RenderSelectAction takes them all as
// ObjectAction pointers. The pointers lead into v itself, so they hold only until v is resized.
template <class T>
std::vector<ObjectAction*> Pointers(std::vector<T>& v) {
  std::vector<ObjectAction*> out;
  out.reserve(v.size());
  for (auto& e : v) out.push_back(&e);
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Life

ClickObject::ClickObject() { ClickObjects().push_back(this); }

ClickObject::~ClickObject() {
  auto& all = ClickObjects();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<ClickObject*>& ClickObject::All() { return ClickObjects(); }

void ClickObject::CloseAll(const ActionMenu* except) {
  // Copied: closing starts routines, and nothing may join or leave the list meanwhile.
  std::vector<ClickObject*> all = All();
  for (ClickObject* o : all) {
    if (o == except || o->actions.empty() || o->destroyed() || !o->gameObject() ||
        !o->gameObject()->activeInHierarchy())
      continue;
    // The second true keeps GUIStat from also running the manager's own closing routine after the
    // fade.
    if (o->menu) o->StartGUIStat(false, true);
  }
}

void ClickObject::Configure(const nlohmann::json& f) {
  objName = f.value("objName", objName);
  objNameNum = f.value("objNameNum", objNameNum);
  plane = f.value("plane", plane);
  go = f.value("go", go);
  ReadLookVec2(f, "goLimitX", goLimitX);
  ReadLookVec2(f, "goLimitZ", goLimitZ);
  playerScaleX = f.value("playerScaleX", playerScaleX);
  guiStat = f.value("guiStat", guiStat);
  actionNum = f.value("actionNum", actionNum);
  ignoreActionNum = f.value("ignoreActionNum", ignoreActionNum);
  maxDist = f.value("maxDist", maxDist);
  ReadLookVec3(f, "customTarget", customTarget);
  guiX = f.value("guiX", guiX);
  nootropNum = f.value("nootropNum", nootropNum);
  dbNum = f.value("dbNum", dbNum);
  sideButton = f.value("sideButton", sideButton);
  ReadField(f, "actions", actions);
  ReadLookVec3(f, "customGUIPosition", customGUIPosition);
  ReadLookVec3(f, "customGUIPositionSA", customGUIPositionSA);
  ReadLookVec2(f, "localGuiCurrect", localGuiCurrect);
  listYSize = f.value("listYSize", listYSize);
}

// Room objects that rule over entries of this menu (a lamp, the fuse box, the toilet door).
void ClickObject::ApplyEntryLooks() {
  for (MenuEntryLooks* owner : MenuEntryLooks::All()) {
    if (owner->LooksTarget() != gameObject()) continue;
    owner->MenuShown(menu);
    for (const MenuEntryLook& look : owner->EntryLooks()) {
      // index names a first-level entry, and a child of zero or more names an entry in that one's
      // list. Update runs this on each call, so a value set elsewhere on a ruled entry is
      // overwritten.
      if (look.index < 0 || size_t(look.index) >= actions.size()) continue;
      MainActions& entry = actions[size_t(look.index)];
      ObjectAction* a = &entry;
      if (look.child >= 0) {
        if (size_t(look.child) >= entry.actions.size()) continue;
        a = &entry.actions[size_t(look.child)];
      }
      a->enabled = look.enabled;
      a->textColor = look.color;
    }
  }
}

void ClickObject::Awake() {
  OnMessage("Click", [this](const engine::MessageArg& arg) {
    // A click that carries no point counts as a tap at the object's own position.
    auto point = engine::ReadPointArg(arg);
    Click(point ? *point : transform().position());
  });
  OnMessage("ObjectAnswer", [this](const engine::MessageArg&) { ObjectAnswer(); });
}

void ClickObject::Start() {
  c = Cont::use();
  // What the menu's horizontal offset comes back to when no entry names one.
  Player* p = player();
  // Read once here, because Update later slides this same guiCurrect.x and the resting value would
  // be lost.
  if (actionNum != 0 && p && size_t(actionNum) < p->playerSettings.size())
    baseX_ = p->playerSettings[size_t(actionNum)].guiCurrect.x;
  else
    baseX_ = localGuiCurrect.x;
  targetX = BaseX();
}

void ClickObject::OnDisable() {
  // With both alphas at zero, a later opening fades in from nothing.
  colorA = 0;
  tColorA = 0;
  tMenu = false;
}

Player* ClickObject::player() const {
  if (c && c->player) return c->player;
  engine::Engine* e = engine::Engine::TryGet();
  return e ? e->FindObjectOfType<Player>() : nullptr;
}

GUIManager* ClickObject::gm() const { return GUIManager::use(); }

bool ClickObject::AnchoredAtCharacter() const { return IsZeroLook(customGUIPosition); }

float ClickObject::BaseX() const { return guiX != 0 ? guiX : baseX_; }

// The sign of the side on which inner lists open: 1 is right, -1 is left. A coofGShift of exactly
// 0 counts as left, and a missing player or pose as right.
float ClickObject::Side() const {
  Player* p = player();
  if (p && p->cAction >= 0 && size_t(p->cAction) < p->playerSettings.size())
    return p->playerSettings[size_t(p->cAction)].coofGShift > 0 ? 1.0f : -1.0f;
  return 1.0f;
}

// ---------------------------------------------------------------------------------------
// Taps and arrival

void ClickObject::Click(glm::vec3 v) {
  if (!isActiveAndEnabled()) return;
  Player* p = player();
  if (ignoreActionNum != 0 && p && p->cAction == ignoreActionNum) return;
  if (Cont* cont = c ? c : Cont::use()) cont->CloseAllClickObjects(this);
  // The character is already in this object's pose, so the object answers at once, with no walk
  // and no new action.
  if (actionNum != 0 && p && p->cAction == actionNum) {
    gameObject()->SendMessage("ObjectAnswer");
    return;
  }
  if (plane || !IsZeroLook(customTarget)) {
    if (go && p) {
      glm::vec3 t = IsZeroLook(customTarget) ? v : customTarget;
      // The limits hold the low bound first, as std::clamp requires. With goLimitX of -3 and 5, a
      // tap at x = 7 walks to 5.
      t.x = std::clamp(t.x, goLimitX.x, goLimitX.y);
      t.z = std::clamp(t.z, goLimitZ.x, goLimitZ.y);
      p->Go(t, gameObject());
    } else {
      gameObject()->SendMessage("ObjectAnswer");
    }
  } else if (!go) {
    // With go set but neither plane nor customTarget, no answer is sent from here; just the action
    // below is started.
    gameObject()->SendMessage("ObjectAnswer");
  }
  if (actionNum != 0 && p) p->StartAction(actionNum, gameObject());
}

void ClickObject::ObjectAnswer() {
  Player* p = player();
  if (playerScaleX != 0 && p) p->transform().localScale.x = float(playerScaleX);
  if (actions.empty()) return;
  GUIManager* m = gm();
  if (m && !m->barStat && AnchoredAtCharacter() && go) m->StartCoroutine(m->GUIStat(true));
  // Without go, an answer while the menu is up closes it. With go, each answer in range opens it
  // again, which also folds the inner lists.
  if (!menu || go) {
    if (!CheckDist()) return;
    StartGUIStat(true, true);
  } else {
    StartGUIStat(false, false);
  }
}

bool ClickObject::CheckDist() const {
  // Zero means no limit, and a negative value means never near enough, so ObjectAnswer cannot open
  // such a menu. A distance equal to maxDist is already too far.
  if (maxDist == 0) return true;
  if (maxDist < 0) return false;
  Player* p = player();
  if (!p) return true;
  return glm::distance(p->transform().position(), transform().position()) < maxDist;
}

// ---------------------------------------------------------------------------------------
// Opening and closing

void ClickObject::StartGUIStat(bool v, bool w) {
  // A newer open or close replaces one still fading, so an old close cannot end a new menu.
  if (guiStatRoutine_) StopCoroutine(guiStatRoutine_);
  guiStatRoutine_ = StartCoroutine(GUIStat(v, w));
}

// v opens or closes; w, when closing, leaves the manager's panel up. This only sets goals, as the
// fading itself is done in Update at 5 per second, so a full fade takes 0.2 seconds. Opening ends
// at once, while closing waits for colorA to reach 0 before it clears menu and the shared flags.
engine::Routine ClickObject::GUIStat(bool v, bool w) {
  // Set for closing too, because Update fades only while menu is true.
  menu = true;
  if (AnchoredAtCharacter()) gameFlags.customGUI = 1;
  tMenu = v;
  tColorA = v ? 1.0f : 0.0f;
  // Opening and closing both fold the inner lists and drop the row picked by keys.
  cca = cca2 = -1;
  keyLevel_ = -1;
  targetX = BaseX();
  if (v) co_return;
  while (colorA > 0) co_await engine::NextFrame();
  menu = false;
  gameFlags.cameraScrollLock = false;
  if (AnchoredAtCharacter()) gameFlags.customGUI = 0;
  if (!w && AnchoredAtCharacter()) {
    if (GUIManager* m = gm()) m->StartCoroutine(m->GUIStat(false));
  }
}

void ClickObject::Update() {
  const float dt = engine::Time::deltaTime();
  ApplyEntryLooks();
  Player* p = player();
  if (actionNum != 0) {
    if (p && size_t(actionNum) < p->playerSettings.size()) {
      // A reference into the player's own settings for this pose, which CharacterAnchor reads
      // back, so moving it slides the menu. At 5 units per second, a shift of 1 takes 0.2 seconds.
      float& x = p->playerSettings[size_t(actionNum)].guiCurrect.x;
      x = LookTowards(x, targetX, 5 * dt);
    }
  } else if (!AnchoredAtCharacter()) {
    localGuiCurrect.x = LookTowards(localGuiCurrect.x, targetX, 10 * dt);
  }
  if (menu) {
    colorA = LookTowards(colorA, tMenu ? 1.0f : 0.0f, 5 * dt);
    // Leaving the allowed distance closes the menu; testing tMenu keeps a close under way from
    // being started again.
    if (tMenu && !CheckDist()) StartGUIStat(false, false);
  }
}

// ---------------------------------------------------------------------------------------
// Choosing

void ClickObject::Action(ObjectAction& v, int i) {
  gameFlags.cameraScrollLock = false;
  if (!v.notCloseAfterClick) {
    if (GUIManager* m = gm()) m->ButtonClick();
    // NextList tells whether the entry opened a list. If it did, the menu has to stay; otherwise
    // the choice is finished and the menu closes.
    if (!NextList(v, i)) StartGUIStat(false, true);
  }
  Player* p = player();
  if (v.disableAction && p) p->DisableAction();
  if (!v.message.empty()) {
    engine::GameObject* receiver = nullptr;
    // An empty controller path means the scene's controller object receives the message.
    if (!v.controller.empty())
      receiver = engine::GameObject::FindByPath(v.controller);
    else if (Cont* cont = c ? c : Cont::use())
      receiver = cont->gameObject();
    if (receiver) {
      // An entry whose rule the game does not have yet says so instead of doing nothing.
      const engine::MessageArg arg = v.messageNum == -1 ? engine::MessageArg(1) : engine::MessageArg(v.messageNum);
      if (!receiver->SendMessage(v.message, arg, false))
        if (GUIManager* m = gm()) m->NotInTheGameYet(v.message);
    } else
      engine::Log::Error("The menu entry " + v.name + " of " + gameObject()->name + " names no receiver at " +
                         v.controller);
  }
  if (!v.messageHimself.empty()) Message(gameObject(), v.messageHimself, v.messageHimselfNum);
  if (v.eventsNum != 0) {
    if (Cont* cont = c ? c : Cont::use()) cont->EventStart(v.eventsNum);
  }
}

// Returns true only when a list was opened. A nextSelect of 1 opens the second list and 2 the
// third; a disabled entry opens none.
bool ClickObject::NextList(ObjectAction& v, int i) {
  if (!v.enabled) return false;
  if (v.nextSelect == 2) {
    cca2 = i;
    return true;
  }
  if (v.nextSelect == 1) {
    cca = i;
    // cca2 is an index into the previous entry's list, so it means nothing once another
    // first-level entry opens.
    cca2 = -1;
    return true;
  }
  return false;
}

void ClickObject::Message(engine::GameObject* g, const std::string& v, int n) {
  if (!g) return;
  // -1 stands for "no number" and is sent as 1, while 0 is sent as 0.
  g->SendMessage(v, n == -1 ? engine::MessageArg(1) : engine::MessageArg(n));
}

// ---------------------------------------------------------------------------------------
// Drawing

glm::vec2 ClickObject::CharacterAnchor() const {
  // Beside the character, where its needs panel floats in the current pose.
  GUIManager* m = gm();
  Player* p = player();
  engine::Camera* cam = engine::Camera::main();
  // With no character or camera to measure from, the last anchor stored in the manager is used.
  if (!m || !p || !cam) return m ? m->cCurrect : glm::vec2(0);
  const float g = GUIManager::guiX;
  glm::vec2 offset{0, 0};
  if (p->cAction >= 0 && size_t(p->cAction) < p->playerSettings.size())
    offset = p->playerSettings[size_t(p->cAction)].guiCurrect;
  glm::vec3 pos = p->transform().position();
  glm::vec3 s = cam->WorldToScreenPoint(pos);
  float dy = (pos.z + 1) * 0.1f;
  // The offsets are in units of g. With g = 100, the character at screen (500, 400), z = 0 and no
  // pose offset or shX, the anchor is (500 - 85, 400 - 190) = (415, 210).
  return {s.x + (offset.x - 0.85f) * g + p->shX * g, s.y + (dy + offset.y - 2) * g};
}

void ClickObject::ClampToScreen() {
  const float g = GUIManager::guiX;
  float w = float(engine::Screen::width());
  // A list is 1.65 g wide, so with g = 100 and a screen of 1000 its left edge stops at 835. The
  // inner max keeps the upper bound from going below 0 on a narrow window.
  anchor_.x = std::clamp(anchor_.x, 0.0f, std::max(0.0f, w - 1.65f * g));
}

void ClickObject::OnGUI() {
  GUIManager* m = gm();
  if (!m || !m->isActiveAndEnabled() || !menu || !m->guiStat || !guiStat) return;
  Player* p = player();
  // 1. The menu belongs to its pose: once the character has left it, it closes.
  if (actionNum != 0 && p && p->cAction != actionNum) {
    // Drawing stops as soon as the pose differs, so this fade runs out unseen; tMenu keeps it from
    // being started on every pass.
    if (tMenu) StartGUIStat(false, false);
    return;
  }
  const float g = GUIManager::guiX;
  // Put back at the end of the function. The early returns stand above this line, so they have no
  // skin to restore.
  auto savedSkin = Gui().skin;
  if (m->skin) Gui().skin = m->skin;
  // 2. The anchor.
  if (AnchoredAtCharacter()) {
    anchor_ = CharacterAnchor();
  } else {
    glm::vec3 point =
        (!IsZeroLook(customGUIPositionSA) && m->GetSafeArea() > 0) ? customGUIPositionSA : customGUIPosition;
    // Here the offset is added in world units before projection, unlike the character's anchor,
    // where it is scaled by g on the screen.
    point += glm::vec3(localGuiCurrect.x, localGuiCurrect.y, 0);
    if (engine::Camera* cam = engine::Camera::main()) {
      glm::vec3 s = cam->WorldToScreenPoint(point);
      anchor_ = {s.x, s.y};
    }
  }
  // Kept on screen (the room's camera does not scroll yet, so always).
  ClampToScreen();
  // The open lists go to the pose's side unless they would leave the window there.
  const int sideLists = cca < 0 ? 0 : (cca2 < 0 ? 1 : 2);
  side_ = SideThatFits(anchor_.x, 1.65f * g, 2 * g, sideLists, Side(), float(engine::Screen::width()));
  // Also kept in the manager, where CharacterAnchor finds it when it has nothing to measure.
  m->cCurrect = anchor_;
  cGUICurrect = anchor_;
  // 3. Title and alpha.
  if (objNameNum != 0) objName = Localization::GetText(objNameNum);
  Color drawColor = Gui().color;
  drawColor.a = colorA;
  Gui().color = drawColor;
  // 4. The speed mini button beside its entry.
  if (nootropNum != 0 && cca != int(nootropNum) - 1)
    m->DoubleButton({anchor_.x + 1.6f * g, anchor_.y + kMetrics.listRowPitch * g * nootropNum}, dbNum);
  // 5. The first list.
  {
    auto list = Pointers(actions);
    // Tells RenderSelectAction which level it draws, so that just the innermost list takes the
    // keys.
    drawingLevel_ = 0;
    RenderSelectAction(list, objName, false, sideButton, true, scrollController);
  }
  if (guiRender) {
    if (m->skinTr) Gui().skin = m->skinTr;
    guiRender(cGUICurrect);
    if (m->skin) Gui().skin = m->skin;
  }
  // 6. The second list, beside the open first-level entry.
  if (cca < 0 || size_t(cca) >= actions.size()) {
    // An index outside the list counts as closed, and the offset goes back to its resting place.
    cca = -1;
    targetX = BaseX();
  } else {
    MainActions& e = actions[size_t(cca)];
    if (e.guiX != 0) targetX = e.guiX;
    // The row where the second list begins, counted by index with hidden entries included. With
    // three entries and no shift, cca = 1 gives k = 1 and overPanel is true; cca = 3 gives false,
    // so customGUI stays 1.
    int k = cca + e.childActionYSide;
    bool overPanel = k + int(e.actions.size()) > -2 && k < 2;
    if (actionNum != 0) gameFlags.customGUI = overPanel ? 2 : 1;
    const float side = side_;
    // The first list left the anchor at its title row. From there this goes 2 g to the side and
    // down to the open entry's row: the second visible entry with a childActionYSide of -1 ends
    // one row down.
    anchor_.x += 2 * g * side;
    anchor_.y += kMetrics.listRowPitch * g * float(VisibleUpTo(actions, cca)) +
                 kMetrics.listRowPitch * g * float(e.childActionYSide);
    // nootropNum counts from one, so 3 means entry 2. While that entry's list is open the button
    // is drawn here, beside the second list, instead of beside the first.
    if (int(nootropNum) == cca + 1) m->DoubleButton({anchor_.x + 1.6f * g, anchor_.y + 0.1f * g}, dbNum);
    {
      auto list = Pointers(e.actions);
      drawingLevel_ = 1;
      RenderSelectAction(list, Title(e), e.childActionYSide < 0, e.sideButton, false, e.scrollController);
    }
    if (cca > 0 && e.guiRender) e.guiRender(cGUICurrect);
    // 7. The third list, beside the open second-level entry.
    if (cca2 >= 0 && size_t(cca2) < e.actions.size()) {
      ChildAction& f = e.actions[size_t(cca2)];
      if (f.guiX != 0) targetX = f.guiX;
      if (overPanel && actionNum > 0) {
        int k2 = k + cca2 + f.childActionYSide;
        // With k = 0, cca2 = 0 and no shift, k2 is 0 and the flag becomes 3; with k = 1 it is 1,
        // and the flag stays 2.
        gameFlags.customGUI = (k2 + int(f.actions.size()) + 1 > -2 && k2 < 1) ? 3 : 2;
      }
      anchor_.x += 2 * g * side;
      anchor_.y += kMetrics.listRowPitch * g * float(VisibleUpTo(e.actions, cca2)) +
                   kMetrics.listRowPitch * g * float(f.childActionYSide);
      auto list = Pointers(f.actions);
      drawingLevel_ = 2;
      RenderSelectAction(list, Title(f), f.childActionYSide < 0, f.sideButton, false, f.scrollController);
      if (cca >= 1 && cca2 >= 1 && f.guiRender) f.guiRender(cGUICurrect);
    } else if (cca2 >= 0) {
      cca2 = -1;
    }
  }
  // The alpha is made opaque again so that this menu's fade does not carry over to whatever is
  // drawn next.
  Color back = Gui().color;
  back.a = 1;
  Gui().color = back;
  Gui().skin = savedSkin;
}

// Draws one list at anchor_, handles its input and leaves anchor_ where OnGUI places the next list
// from. sb moves the rows down and makes the window taller by the same amount, main marks the
// first list, and sc is created only once a list needs scrolling.
void ClickObject::RenderSelectAction(std::vector<ObjectAction*>& v, const std::string& title, bool ySideStat, float sb,
                                     bool main, std::shared_ptr<ScrollController>& sc) {
  GUIManager* m = gm();
  if (!m) return;
  const float g = GUIManager::guiX;
  const float W = float(engine::Screen::width());
  // A list beside another one that has no room on either side still opens on screen.
  anchor_.x = std::clamp(anchor_.x, 0.0f, std::max(0.0f, W - 1.65f * g));
  float x = anchor_.x;
  // 1. Off screen: only the anchor moves.
  if (x >= W || x + 1.65f * g <= 0) {
    anchor_.y += g * sb;
    return;
  }
  // 2. Rows.
  int visible = int(std::count_if(v.begin(), v.end(), [](const ObjectAction* e) { return !e->hide; }));
  // L counts the title row as well. With 8 visible entries and a listYSize of 5, L is 9, a is 6
  // and the list scrolls over values 0 to 3; with sb = 0 the window is (6 * 0.55 + 0.25) g = 3.55
  // g high.
  int L = 1 + visible;
  int a = std::clamp(L, 0, listYSize + 1);
  bool scrolling = listYSize < L - 1;
  if (scrolling && !sc) sc = std::make_shared<ScrollController>();
  // 3. The window, whole inside the screen.
  Rect window{x, anchor_.y, 1.65f * g, g * float(a) * 0.55f + g * (sb + (scrolling ? 0.25f : 0.0f))};
  window = KeepOnScreen(window, W, float(engine::Screen::height()));
  // The window may have been moved to fit, so the rows, and the lists opened beside it, must start
  // from its final place.
  x = window.x;
  anchor_ = {window.x, window.y};
  m->RenderWindow(window, colorA, title + ":");
  Gui().Cover(window);  // a press between the entries is the menu's, not the room's
  Gui().color = {1, 1, 1, colorA};
  anchor_.y += g * sb;
  // 4. A long list scrolls by dragging inside it, and the room does not scroll meanwhile.
  float value = 0;
  if (scrolling) {
    // Until the menu has fully faded in, and while buttons are blocked, the list does not scroll
    // by pointer, wheel or arrows.
    if (colorA >= 1 && !m->blockButton) {
      glm::vec2 ptr = engine::Input::mousePosition();
      bool inside = ptr.x >= window.x && ptr.x <= window.x + window.width && ptr.y >= window.y &&
                    ptr.y <= window.y + window.height;
      // A swipe that has begun goes on scrolling even when the pointer leaves the window, until
      // the button is released.
      bool dragging = engine::Input::GetMouseButton(0) && (sc->swipingY || sc->swipingX);
      if ((inside && engine::Input::GetMouseButton(0)) || dragging)
        gameFlags.cameraScrollLock = true;
      else if (!engine::Input::GetMouseButton(0))
        gameFlags.cameraScrollLock = false;
      // Pointer rows count down the screen, so a finger moving up brings the later rows in.
      if (gameFlags.cameraScrollLock) sc->value = sc->Scroll(1, sc->value, {0, float(L - listYSize - 1)}, 15, false);
      // The wheel over the list and its arrows move it a row at a time.
      const float last = float(L - listYSize - 1);
      // Rounding makes the wheel stop on whole rows: from 1.4, one positive notch gives 0 and one
      // negative notch gives 2.
      if (float notches = Gui().TakeWheel(window); notches != 0)
        sc->value = std::clamp(std::round(sc->value - notches), 0.0f, last);
      // Rounding down before adding, and up before subtracting, leads to the next whole row each
      // way: from 1.4 this arrow gives 2 and the upper one 1.
      if (sc->value < last && m->arrowDownSprite &&
          Gui().Button({x + 0.675f * g, anchor_.y + kMetrics.listRowPitch * g * float(listYSize + 1),
                        kMetrics.scrollArrow * g, kMetrics.scrollArrow * g},
                       m->arrowDownSprite, m->skinTr ? m->skinTr->button : engine::GUIStyle{}))
        sc->value = std::min(std::floor(sc->value) + 1, last);
      if (sc->value > 0 && m->arrowUpSprite &&
          Gui().Button({x + 1.3f * g, window.y + 0.05f * g, kMetrics.scrollArrow * g, kMetrics.scrollArrow * g},
                       m->arrowUpSprite, m->skinTr ? m->skinTr->button : engine::GUIStyle{}))
        sc->value = std::max(std::ceil(sc->value) - 1, 0.0f);
    }
    value = sc->value;
  }
  const float side = side_;
  const bool day = c && c->cTime == DayStat::Day;
  Player* p = player();
  const int activity = p ? p->cAction2 : 0;
  // The keys work the innermost open list: the arrows up and down pick an entry, the arrow
  // towards the lists' side opens the picked entry's list, the other one closes this list,
  // Enter chooses the picked entry.
  const int innermost = cca < 0 ? 0 : (cca2 < 0 ? 1 : 2);
  bool enter = false, openKey = false;
  if (drawingLevel_ == innermost && colorA >= 1 && !m->blockButton && visible > 0) {
    // Another list has become innermost, so a row picked in the previous one no longer applies.
    if (keyLevel_ != innermost) {
      keyLevel_ = innermost;
      keyRow_ = -1;
    }
    // The first Down picks the top row and the first Up the bottom one; after that the pick stops
    // at the ends without wrapping.
    if (Gui().TakeKey(engine::Key::Down)) keyRow_ = keyRow_ < 0 ? 0 : std::min(keyRow_ + 1, visible - 1);
    if (Gui().TakeKey(engine::Key::Up)) keyRow_ = keyRow_ < 0 ? visible - 1 : std::max(keyRow_ - 1, 0);
    const engine::Key towards = side > 0 ? engine::Key::Right : engine::Key::Left;
    const engine::Key away = side > 0 ? engine::Key::Left : engine::Key::Right;
    if (innermost > 0 && Gui().TakeKey(away)) {
      if (innermost == 2)
        cca2 = -1;
      else
        cca = -1;
      keyLevel_ = -1;
      // This return skips the rows, so it must leave the anchor and colour as the normal end does.
      // For a short list the last term is 0; with 8 entries and 5 shown it is 3 rows.
      anchor_.y = window.y + g * sb + kMetrics.listRowPitch * g * float(visible - (a - 1));
      Gui().color = {1, 1, 1, 1};
      return;
    }
    openKey = keyRow_ >= 0 && Gui().TakeKey(towards);
    enter = keyRow_ >= 0 && Gui().TakeKey(engine::Key::Enter);
    if (scrolling && keyRow_ >= 0) {
      const float last = float(L - listYSize - 1);
      // Scrolls just far enough to show the picked row. With 8 entries, a listYSize of 5 and value
      // 0, picking row 6 sets the value to 2, which shows rows 2 to 6.
      if (float(keyRow_) < sc->value)
        sc->value = float(keyRow_);
      else if (float(keyRow_) > sc->value + float(listYSize) - 1)
        sc->value = std::min(last, float(keyRow_ - listYSize + 1));
      value = sc->value;
    }
  }
  // 5. The entries.
  int r = -1;
  // i is the index in the whole list, which cca, cca2 and Action use, while r counts visible rows
  // for scrolling and keys. With entry 0 hidden, entry 1 is row 0.
  for (size_t i = 0; i < v.size(); ++i) {
    ObjectAction& e = *v[i];
    if (e.hide) continue;
    ++r;
    anchor_.y += kMetrics.listRowPitch * g;
    const float y = anchor_.y;
    // With value 2 and a listYSize of 5, rows 2 to 6 are drawn as full buttons and the others go
    // to RenderPartialButton. The anchor has already moved past the row, so later rows keep their
    // places.
    if (scrolling && (float(r) < value - 0.1f || float(r) > value + float(listYSize) - 0.5f)) {
      m->RenderPartialButton(
          {x + 0.1f * g, y - 0.025f * g - value * kMetrics.listRowPitch * g, 1.45f * g, kMetrics.rowHeight * g},
          float(r), *sc, listYSize);
      continue;
    }
    const float rowY = y - (scrolling ? value * kMetrics.listRowPitch * g : 0.0f);
    const bool opensList = e.nextSelect != 0;
    const bool current = e.num != 0 && e.num == activity;
    const bool open = (e.nextSelect == 1 && int(i) == cca) || (e.nextSelect == 2 && int(i) == cca2);
    // The first match wins: a disabled entry without a list is grey, even when current. The
    // entry's own textColor counts only if it is neither current nor open and its num is 0.
    Color label;
    if (!e.enabled && !opensList)
      label = {0.7f, 0.7f, 0.7f, 1};
    else if (current)
      label = opensList ? Color{0.2f, 0.85f, 0.2f, 1} : Color{0.1f, 0.9f, 0.1f, 1};
    else if (open || e.num != 0)
      label = {1, 1, 1, 1};
    else
      label = e.textColor;
    label = Tinted(label, m->currectColor);
    // Markers of the open and the current entries.
    if ((current || open) && m->guiTex.size() > kConnectorEnd) {
      Color saved = Gui().color;
      Color mark = day ? Color{0.2f, 0.2f, 0.2f, 1.5f * colorA} : Color{saved.r, saved.g, saved.b, colorA};
      Gui().color = mark;
      Rect markRect{x + 0.65f * g - side * g, rowY - 0.025f * g, 0.4f * g, 0.4f * g};
      if (open)
        Gui().DrawTexture(markRect, m->guiTex[side > 0 ? kRisingFast : kListOpenLeft]);
      else if (!opensList)
        Gui().DrawTexture(markRect, m->guiTex[side > 0 ? kArrowForward : kArrowBack]);
      if (open && opensList && e.childActionYSide != 0) {
        // A column joins the entry to its list when that list is shifted up or down.
        int rows = std::abs(e.childActionYSide);
        float step = e.childActionYSide > 0 ? kMetrics.listRowPitch * g : -kMetrics.listRowPitch * g;
        for (int k = 1; k <= rows; ++k)
          Gui().DrawTexture({markRect.x, markRect.y + step * float(k), markRect.width, markRect.height},
                            m->guiTex[kConnector]);
        Gui().DrawTexture({markRect.x, markRect.y + step * float(rows + 1), markRect.width, markRect.height},
                          m->guiTex[kConnectorEnd]);
      }
      Gui().color = saved;
    }
    if (e.aboutNum != 0) e.about = Localization::GetText(e.aboutNum);
    float mainWidth = 1.45f * g;
    const bool hasHelp = !e.about.empty() || e.aboutNum != 0;
    if (hasHelp || opensList) {
      // The main button starts at 0.1 g, so at this width it ends at 1.25 g, just where the small
      // button begins.
      mainWidth = 1.15f * g;
      std::string small = !opensList ? "?" : (side > 0 ? ">" : "<");
      if (Gui().Button({x + 1.25f * g, rowY, 0.3f * g, 0.5f * g}, small,
                       m->skin ? m->skin->button : engine::GUIStyle{})) {
        gameFlags.cameraScrollLock = false;
        m->ButtonClick();
        // The small button opens the entry's list, or else shows its help. In the first list, the
        // enabled entry named by nootropNum also brings up the speed buttons, provided no speed
        // time is left.
        if (!NextList(e, int(i))) {
          m->ShowAbout(e);
          if (main && int(i) == int(nootropNum) - 1 && c && c->data.speedTime <= 0 && e.enabled)
            m->CreateSpeedButtons();
        }
        break;  // the lists may have changed under the loop
      }
    }
    // Without a pick keyRow_ is -1, which no drawn row equals.
    const bool picked = drawingLevel_ == innermost && r == keyRow_;
    if (picked && openKey && opensList) {
      m->ButtonClick();
      NextList(e, int(i));
      break;
    }
    engine::GUIStyle style = m->skin ? m->skin->button : engine::GUIStyle{};
    if (e.font) style.font = e.font;
    style.textColor = label;
    if (picked) {
      style.textColor = Tinted(Color{1, 0.85f, 0.35f, 1}, m->currectColor);
      style.fontStyle = engine::FontStyle::Bold;
    }
    // A numbered name replaces the stored one on every draw, so it follows the current language.
    if (e.nameNum != 0) e.name = Localization::GetText(e.nameNum);
    // Button is called first and colorA is tested last, so the entry is drawn during the fade but
    // can be chosen only once the menu is fully visible.
    if ((Gui().Button({x + 0.1f * g, rowY, mainWidth, kMetrics.rowHeight * g}, e.name, style) || (picked && enter)) &&
        colorA >= 1) {
      // Forgets the picked row before Action runs, so a list that stays open starts without a
      // pick. The loop then ends, because Action may have changed which lists are open.
      keyLevel_ = -1;
      Action(e, int(i));
      break;
    }
  }
  (void)ySideStat;
  // 6. Back up by the rows the window shows (a long list leaves the anchor lower).
  anchor_.y = window.y + g * sb + kMetrics.listRowPitch * g * float(visible - (a - 1));
  // The next list sets its own alpha from colorA, so its fade does not depend on this opaque
  // white.
  Gui().color = {1, 1, 1, 1};
}

}  // namespace quillow

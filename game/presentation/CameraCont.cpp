/*
 * Steers the room camera through one of several modes at a time. Update runs the everyday motion:
 * back to the resting line, towards `custom`, or along the swipe. Shop views and custom views
 * glide in a coroutine instead, while `smooth`, `customPos` or the interface's shop flag makes
 * Update leave the camera alone. The resting place lives in the scroll controller; Configure sets
 * a first one and StartCamera replaces it once the save is loaded.
 */
#include "game/presentation/CameraCont.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/NavAgent.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/data/ContentRecords.h"
#include "game/life/Player.h"
#include "game/ui/GUIManager.h"

namespace quillow {

namespace {

// Copies the first N elements and ignores further ones. When it returns false, the target keeps
// its old value.
template <int N>
bool ReadCameraVec(const nlohmann::json& j, const char* key, glm::vec<N, float>& into) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() < size_t(N)) return false;
  for (int i = 0; i < N; ++i) into[i] = (*it)[size_t(i)].get<float>();
  return true;
}

bool IsZeroShift(glm::vec3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

glm::quat FromEuler(glm::vec3 degrees) { return glm::quat(glm::radians(degrees)); }

}  // namespace

void CameraCont::Configure(const nlohmann::json& fields) {
  int scroll = int(camScroll);
  ReadField(fields, "camScroll", scroll);
  // Any number other than 1 means scrolling along x.
  camScroll = scroll == 1 ? CameraScroll::z : CameraScroll::x;
  ReadCameraVec<2>(fields, "camLimit", camLimit);
  ReadField(fields, "layers", layers);
  if (auto it = fields.find("shopRotation"); it != fields.end() && it->is_array()) {
    // A given list replaces the old one whole. An entry with missing fields still takes its slot,
    // because the shop looks views up by model number.
    shopRotation.clear();
    for (auto& s : *it) {
      ShopRotation r;
      ReadCameraVec<3>(s, "pos", r.pos);
      ReadCameraVec<3>(s, "rot", r.rot);
      shopRotation.push_back(r);
    }
  }
  ReadField(fields, "customLerpSpeed", customLerpSpeed);
  glm::vec3 startPos{0.0f, 1.5f, -12.95f}, startRot{0.0f};
  ReadCameraVec<3>(fields, "startPos", startPos);
  startRotGiven_ = ReadCameraVec<3>(fields, "startRot", startRot);
  sc.SetStartPos(startPos, startRot);
  if (!layers.empty()) SetCullingMask(layers[0]);
}

void CameraCont::SetCullingMask(int mask) {
  cullingMask = mask;
  if (auto* camera = gameObject()->GetComponent<engine::Camera>()) camera->cullingMask = mask;
}

engine::Transform& CameraCont::cam() const {
  if (engine::Camera* c = engine::Camera::main()) return c->transform();
  return transform();
}

void CameraCont::Start() {
  _instance = this;
  OnMessage("Shop", [this](const engine::MessageArg& a) { StartCoroutine(Shop(a.AsInt())); });
  Cont* c = Cont::use();
  if (!c) return;
  // If the save is not loaded yet, the start waits in SavesLoaded; the destroyed check there skips
  // a camera removed in the meantime.
  if (c->loaded)
    StartCamera();
  else
    c->SavesLoaded.push_back([this](GameData&) {
      if (!destroyed()) StartCamera();
    });
}

void CameraCont::StartCamera() {
  // A second run would take the camera's current, already moved place as its resting place.
  if (started_) return;
  started_ = true;
  // The camera's angle in the scene is its resting angle unless one is given.
  sc.SetStartPos(cam().position(), startRotGiven_ ? sc.startRot : cam().localEulerAngles());
  if (Cont* c = Cont::use(); c && c->player) SetPos(c->player->transform().position().x, 0);
}

void CameraCont::SetPos(float v, int c) {
  engine::Transform& t = cam();
  glm::vec3 p = t.position();
  if (c == 0)
    p.x = v;
  else
    p.z = v;
  t.SetPosition(p);
}

void CameraCont::UpdateScrollStat() {
  vertical = engine::Screen::width() < engine::Screen::height();
  Cont* c = Cont::use();
  // Room 0 scrolls in either orientation, other rooms only on an upright screen. Without a
  // controller the room counts as 0.
  scrollStat = (c ? c->cRoom : 0) == 0 || vertical;
}

glm::vec2 CameraCont::GetCamLimit() const {
  // A landscape screen shows more of the room, so it needs less travel.
  if (vertical) return camLimit;
  // The default limits -4 to 4 become -2 to 2.
  return {camLimit.x + 2, camLimit.y - 2};
}

float CameraCont::ClampPos(float v) const {
  const glm::vec2 l = GetCamLimit();
  // Narrow limits can cross in landscape: -0.5 to 0.5 becomes 1.5 to -1.5. They are put in order
  // here because std::clamp needs low before high.
  return std::clamp(v, std::min(l.x, l.y), std::max(l.x, l.y));
}

void CameraCont::ResetCameraPos() {
  const glm::vec3 start = sc.startPos;
  glm::vec3 target = start;
  Cont* c = Cont::use();
  // Without a player the resting place itself is used, still clamped to the limits when scrolling
  // is on.
  const glm::vec3 at = c && c->player ? c->player->transform().position() : start;
  if (camScroll == CameraScroll::x && scrollStat) target.x = ClampPos(at.x);
  if (camScroll == CameraScroll::z && scrollStat) target.z = ClampPos(at.z);
  Glide(target, sc.startRot);
}

void CameraCont::CustomPos(glm::vec3 t, glm::vec3 r) {
  if (IsZeroShift(t) && IsZeroShift(r)) {
    customPos = false;
    ResetCameraPos();
    return;
  }
  customPos = true;
  Glide(t, r);
}

void CameraCont::Glide(glm::vec3 pos, glm::vec3 rot) {
  // Two glides at once would both write the same transform every frame.
  if (glide_) StopCoroutine(glide_);
  glide_ = StartCoroutine(GlideRoutine(pos, rot, 0.5f));
}

engine::Routine CameraCont::GlideRoutine(glm::vec3 pos, glm::vec3 rot, float time) {
  engine::Transform& t = cam();
  const glm::vec3 fromPos = t.position();
  const glm::quat fromRot = t.rotation(), toRot = FromEuler(rot);
  float k = 0;
  while (k < 1) {
    // With a time of 0.5 s, a frame of 0.1 s adds 0.2 to k. The cap at 1 makes the last step end
    // at the target instead of past it.
    k = std::min(1.0f, k + engine::Time::deltaTime() / time);
    t.SetPosition(glm::mix(fromPos, pos, k));
    const glm::quat world = glm::slerp(fromRot, toRot, k);
    engine::Transform* parent = t.parent();
    t.localRotation = parent ? glm::inverse(parent->rotation()) * world : world;
    if (k < 1) co_await engine::NextFrame();
  }
}

void CameraCont::ResetSwipe() {
  sc.swipingX = sc.swipingY = false;
  sc.tr = {0, 0};
  sc.lastPosition = {0, 0};
  sc.shift = {0, 0};
}

void CameraCont::Update() {
  // This runs before the early returns, so the limits and the scroll state follow a turned screen
  // even while another mode holds the camera.
  UpdateScrollStat();
  if (otherScroll) {
    // Clearing the swipe keeps an old drag from carrying on when this scroll takes over again.
    ResetSwipe();
    return;
  }
  GUIManager* gui = GUIManager::use();
  if (smooth || customPos || (gui && (gui->shop || gui->buttonClick))) return;
  engine::Transform& t = cam();
  const glm::vec3 p = t.position(), start = sc.startPos;
  const float dt = engine::Time::deltaTime();
  const bool alongX = camScroll == CameraScroll::x;
  const bool offLine = alongX ? p.z != start.z : p.x != start.x;
  if (offLine && IsZeroShift(custom)) {
    // The scrolled coordinate is kept while scrolling is allowed. Scrolling along x from (2, 1.5,
    // -10) with a resting depth of -12.95, the goal is (2, 1.5, -12.95).
    const glm::vec3 line{alongX && scrollStat ? p.x : start.x, start.y, !alongX && scrollStat ? p.z : start.z};
    t.SetPosition(engine::MoveTowards(p, line, 10 * dt));
    return;
  }
  if (!IsZeroShift(custom)) {
    t.SetPosition(engine::MoveTowards(p, custom, customLerpSpeed * dt));
    return;
  }
  // SetPos counts depth as 1, while axis() gives the vector index 2 for it; the two must not be
  // mixed.
  const int c = alongX ? 0 : 1;
  if (!scrollStat) {
    SetPos(start[axis()], c);
    return;
  }
  if (gui && gui->guiStat) SetPos(sc.Scroll(0, p[axis()], GetCamLimit(), 7, true), c);
}

engine::Routine CameraCont::Shop(int v) {
  // Holds Update off until the routine ends, or it would pull the camera back to its line during
  // the glide.
  smooth = true;
  Cont* c = Cont::use();
  GUIManager* gui = GUIManager::use();
  if (v != 0) {
    // The third shop record names the computer model in use; with no such record, view 0 is taken.
    // A number outside shopRotation starts no glide.
    const int model = c && c->data.shop && c->data.shop->size() > 2 ? (*c->data.shop)[2].cUse : 0;
    if (model >= 0 && size_t(model) < shopRotation.size())
      Glide(shopRotation[size_t(model)].pos, shopRotation[size_t(model)].rot);
  } else {
    if (gui) gui->shop = false;
    ResetCameraPos();
  }
  co_await engine::Seconds(0.1f);
  // The layers change 0.1 s into the move, and the 0.4 s wait after it completes the 0.5 s that a
  // glide takes.
  if (v >= 0 && size_t(v) < layers.size()) SetCullingMask(layers[size_t(v)]);
  co_await engine::Seconds(0.4f);
  // The interface is looked up again because it may have changed during the waits.
  if (gui = GUIManager::use(); gui) {
    gui->shop = v != 0;
    gui->menu = false;
  }
  smooth = false;
}

}  // namespace quillow

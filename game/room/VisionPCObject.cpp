/*
 * Runs the computer's screen as a hologram: the activity overrides let PCObject act first, then
 * switch the keyboard and put their own preset on the screen material. StartPC saves the
 * hologram's scene placement once, starts the fade-in and moves it to the character's head;
 * ClosePC starts the fade-out and puts it back. Both fades share _lerpCoroutine, and the keyboard
 * has a coroutine of its own, so a new fade replaces the running one of its kind.
 */
#include "game/room/VisionPCObject.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/data/ContentRecords.h"

namespace quillow {

namespace {

// A missing key, a non-array or fewer than three elements gives the whole fallback; elements past
// the third are ignored.
glm::vec3 ReadVec3(const nlohmann::json& j, const char* key, glm::vec3 fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() < 3) return fallback;
  return {it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>()};
}

constexpr float kFade = 0.5f;          // seconds the hologram takes to appear or go
constexpr float kKeyboardFade = 1.0f;  // seconds the keyboard takes
constexpr float kShownAlpha = 0.5f;    // the hologram and the keyboard are half see-through

}  // namespace

void from_json(const nlohmann::json& j, PositionPreference& p) {
  // Passing the present value as the fallback lets a partial entry keep its defaults: no
  // "localScale" leaves the scale at 1.
  p.localPosition = ReadVec3(j, "localPosition", p.localPosition);
  p.localRotation = ReadVec3(j, "localRotation", p.localRotation);
  p.localScale = ReadVec3(j, "localScale", p.localScale);
}

void VisionPCObject::Configure(const nlohmann::json& fields) {
  PCObject::Configure(fields);
  objectPath_ = fields.value("object", objectPath_);
  keyboardPath_ = fields.value("keyboard", keyboardPath_);
  headPath = fields.value("head", headPath);
  ReadField(fields, "positionPreferences", _positionPreferences);
  ReadField(fields, "defaultHologram", _defaultHologram);
  ReadField(fields, "workHologram", _workHologram);
  ReadField(fields, "internetHologram", _internetHologram);
  ReadField(fields, "gamesHologram", _gamesHologram);
  ReadField(fields, "learningHologram", _learningHologram);
  ReadField(fields, "shopHologram", _shopHologram);
}

void VisionPCObject::Awake() {
  PCObject::Awake();
  if (!objectPath_.empty()) _object = gameObject()->FindChild(objectPath_);
  if (engine::GameObject* k = keyboardPath_.empty() ? nullptr : gameObject()->FindChild(keyboardPath_))
    _keyboard = k->GetComponent<engine::Renderer>();
  if (_keyboard) _keyboard->gameObject()->SetActive(false);
}

void VisionPCObject::ApplyHologram(const HologramPreference& p) {
  if (engine::Material* m = ScreenMaterial()) p.Apply(*m);
}

void VisionPCObject::Work(const std::vector<engine::TexturePtr>& tex) {
  PCObject::Work(tex);
  Keyboard(true);
  ApplyHologram(_workHologram);
}

void VisionPCObject::Learning(const std::vector<engine::TexturePtr>& tex) {
  PCObject::Learning(tex);
  Keyboard(true);
  ApplyHologram(_learningHologram);
}

void VisionPCObject::Games(const std::vector<engine::TexturePtr>& tex) {
  PCObject::Games(tex);
  // A computer without game support keeps the keyboard and look it had; only the base class has
  // handled the call.
  if (!gameSupport) return;
  Keyboard(true);
  ApplyHologram(_gamesHologram);
}

void VisionPCObject::Internet(const std::vector<engine::TexturePtr>& tex) {
  PCObject::Internet(tex);
  Keyboard(false);
  ApplyHologram(_internetHologram);
}

void VisionPCObject::Shop(const engine::TexturePtr& tex) {
  PCObject::Shop(tex);
  Keyboard(false);
  // ShopObject(false) shows the object again.
  if (_object) _object->SetActive(false);
  ApplyHologram(_shopHologram);
}

void VisionPCObject::ShopObject(bool v) {
  if (_object) _object->SetActive(!v);
}

void VisionPCObject::ResetScreen() {
  PCObject::ResetScreen();
  Keyboard(false);
  ApplyHologram(_defaultHologram);
}

void VisionPCObject::SetScreenAlpha(float alpha) {
  engine::Material* m = ScreenMaterial();
  if (!m) return;
  m->SetFloat("_Transparency", alpha);
  // The room is painted by the colour's alpha.
  engine::Color c = m->GetColor("_Color");
  c.a = alpha;
  m->SetColor("_Color", c);
}

void VisionPCObject::StartPC(bool isStartGame) {
  PCObject::StartPC(isStartGame);
  if (!_object) return;
  engine::Transform& t = _object->transform;
  // A zero scale marks the placement as not captured yet. It has to be read before the moves
  // below, or ClosePC would restore the place at the head.
  if (_defaultScale == glm::vec3(0.0f)) {
    _defaultPosition = t.localPosition;
    _defaultRotation = t.localRotation;
    _defaultScale = t.localScale;
  }
  // Two fades running together would both write the alpha each frame.
  StopCoroutine(_lerpCoroutine);
  _lerpCoroutine = StartCoroutine(FadeIn());
  // The hologram floats before the character's face, placed for the character's look. Our
  // objects keep their parents, so it takes the head's place in the world instead.
  engine::GameObject* head = engine::GameObject::FindByPath(headPath);
  if (!head) return;
  PositionPreference place;
  const GameData& d = Cont::use()->data;
  // cUse of shop entry 7 picks the placement, or 0 if the list is too short. With three
  // preferences, 2 takes the last one, while 5 keeps the default: no offset, no rotation, scale 1.
  const int look = d.shop && d.shop->size() > 7 ? (*d.shop)[7].cUse : 0;
  if (look >= 0 && size_t(look) < _positionPreferences.size()) place = _positionPreferences[size_t(look)];
  // The offset is added along the world's axes; the head's rotation plays no part.
  t.SetPosition(head->transform.position() + place.localPosition);
  t.SetLocalEulerAngles(place.localRotation);
  t.localScale = place.localScale;
}

void VisionPCObject::ClosePC(bool isForceClose) {
  PCObject::ClosePC(isForceClose);
  Keyboard(false);
  StopCoroutine(_lerpCoroutine);
  _lerpCoroutine = StartCoroutine(FadeOut());
  // With nothing captured, restoring would shrink the hologram to zero scale.
  if (!_object || _defaultScale == glm::vec3(0.0f)) return;
  engine::Transform& t = _object->transform;
  t.localPosition = _defaultPosition;
  t.localRotation = _defaultRotation;
  t.localScale = _defaultScale;
}

engine::Routine VisionPCObject::FadeIn() {
  for (float t = 0; t < kFade; t += engine::Time::deltaTime()) {
    // Rises linearly: at t = 0.25 the alpha is 0.5 * (0.25 / 0.5) = 0.25.
    SetScreenAlpha(kShownAlpha * (t / kFade));
    co_await engine::NextFrame();
  }
  // The loop ends before the full value is written, so it is set here.
  SetScreenAlpha(kShownAlpha);
  if (shown) shown();
}

engine::Routine VisionPCObject::FadeOut() {
  for (float t = 0; t < kFade; t += engine::Time::deltaTime()) {
    SetScreenAlpha(kShownAlpha - kShownAlpha * (t / kFade));
    co_await engine::NextFrame();
  }
  SetScreenAlpha(0);
}

void VisionPCObject::Keyboard(bool isActive) {
  if (!_keyboard) return;
  if (!isActive && !keyboardShown_) return;  // hiding a keyboard that is not shown
  keyboardShown_ = isActive;
  // Needed for hiding too: the object stays active through the wait, and KeyboardFade sets its
  // final state.
  _keyboard->gameObject()->SetActive(true);
  // An older hide left running would switch the keyboard off after a new show.
  StopCoroutine(_keyboardCoroutine);
  _keyboardCoroutine = StartCoroutine(KeyboardFade(isActive));
}

engine::Routine VisionPCObject::KeyboardFade(bool isActive) {
  for (float t = 0; t < kKeyboardFade; t += engine::Time::deltaTime()) {
    if (_keyboard->sharedMaterial()) _keyboard->sharedMaterial()->SetFloat("_Transparency", isActive ? kShownAlpha : 0);
    co_await engine::NextFrame();
  }
  _keyboard->gameObject()->SetActive(isActive);
}

}  // namespace quillow

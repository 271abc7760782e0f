/*
 * Keeps a curtain, the room's ambient colour and the sun's lights in step with the saved flag
 * windowOpen. Window flips that flag and Apply turns it into targets, a curtain width and a
 * colour; Update then moves the scene towards them frame by frame. Since Update compares the flag
 * with the last applied state, a change made elsewhere is picked up too. Start puts the curtain in
 * place at once, so a loaded game shows no sliding.
 */
#include "game/room/window.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/controller/Cont.h"
#include "game/data/ContentReaders.h"

namespace quillow {

namespace {

constexpr float kOpenWidth = 0.15f;
constexpr float kClosedWidth = 1.0f;

float Towards(float from, float to, float step) {
  return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const Times* FirstPhase(const Cont* c) { return c && !c->times.empty() ? &c->times[0] : nullptr; }

}  // namespace

void window::Configure(const nlohmann::json& fields) {
  engine::Component::Configure(fields);
  curtainPath = fields.value("curtain", curtainPath);
  ReadColor(fields, "closeWindowColor", closeWindowColor);
}

void window::Awake() {
  OnMessage("Window", [this](const engine::MessageArg&) { Window(); });
}

void window::Start() {
  if (!curtainPath.empty())
    if (engine::GameObject* o = engine::GameObject::FindByPath(curtainPath)) curtain = &o->transform;
  if (const Times* day = FirstPhase(Cont::use())) cColor = day->dirLight;
  if (Cont* c = Cont::use()) Apply(c->data.windowOpen);
  if (curtain) {
    curtain->localScale.x = curtainSize;
    // The shift holds the edge at x = 0.5 still for a curtain one unit wide about its centre:
    // width 0.15 sits at 0.425, and 0.425 + 0.075 = 0.5.
    curtain->localPosition.x = (1 - curtainSize) / 2;
  }
}

void window::Window() {
  Cont* c = Cont::use();
  if (!c) return;
  c->data.windowOpen = !c->data.windowOpen;
  Apply(c->data.windowOpen);
}

void window::Apply(bool open) {
  applied_ = true;
  open_ = open;
  curtainSize = open ? kOpenWidth : kClosedWidth;
  if (open) {
    if (const Times* day = FirstPhase(Cont::use())) cColor = day->dirLight;
  } else {
    cColor = closeWindowColor;
  }
}

void window::Update() {
  Cont* c = Cont::use();
  if (!c) return;
  // The save read at start, or an event, may have opened or closed the window.
  if (!applied_ || c->data.windowOpen != open_) Apply(c->data.windowOpen);
  const float dt = engine::Time::deltaTime();
  float scale = curtainSize;
  if (curtain) {
    curtain->localScale.x = Towards(curtain->localScale.x, curtainSize, 2 * dt);
    curtain->localPosition.x = (1 - curtain->localScale.x) / 2;
    scale = curtain->localScale.x;
  }
  // The curtain has already moved by now; outside the day phase the ambient colour and the lights
  // are left alone.
  if (c->cTime != DayStat::Day) return;
  const Times* day = FirstPhase(c);
  if (!day) return;
  if (open_) cColor = day->dirLight;
  engine::Color& ambient = engine::Engine::Get().renderSettings().ambientLight;
  const engine::Color target = c->cRoom == 0 ? cColor : day->dirLight;
  ambient = Lerp(ambient, target, std::min(1.0f, 5 * dt));
  // The sun through the window: full with the curtain open, a little with it closed.
  for (size_t i = 0; i < day->lights.size() && i < day->intensity.size(); ++i) {
    const glm::vec2 range = day->intensity[i];
    // With the curtain at 0.15 the factor is 1 and gives range.y; at width 1 it is 0.15, so a
    // closed window still passes 15 percent of the span above range.x.
    const float intensity = range.x + (range.y - range.x) * (1 - scale + kOpenWidth);
    engine::ForEachLight(engine::GameObject::FindByPath(day->lights[i]),
                         [intensity](engine::Light& light) { light.intensity = intensity; });
  }
}

}  // namespace quillow

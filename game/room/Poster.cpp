/*
 * Runs one poster place on the wall. The controller's cPoster chooses the mode: any value but -1
 * means a poster is being placed, and a tap here leads to Press, which shows it and reports the
 * place. Otherwise Update times a hold on a shown poster and starts the controller's Posters
 * routine to pick it up. In both modes the highlight eases towards colorTarget.
 */
#include "game/room/Poster.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/data/ContentReaders.h"
#include "game/room/DecorScreen.h"

namespace quillow {

void Poster::Configure(const nlohmann::json& f) {
  num = f.value("num", num);
  lightPath_ = f.value("light", lightPath_);
}

void Poster::Awake() {
  r = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (engine::GameObject* light = gameObject()->FindChild(lightPath_))
    lightObj = light->GetComponent<engine::SpriteRenderer>();
  if (lightObj) lightObj->color.a = 0;
  // A picture may already be set before Awake, so the renderer follows imageNum.
  if (r) r->SetEnabled(imageNum >= 0);
}

void Poster::Enabled(bool v) {
  active = v;
  if (lightObj) lightObj->gameObject()->SetActive(v);
  colorTarget = kFree;
  if (!v) {
    colorTarget.a = 0;
    cPoster = -1;
  }
  // Alpha starts from zero, so the highlight fades in rather than appearing at once.
  if (lightObj) lightObj->color.a = 0;
}

void Poster::Press() {
  Cont* c = Cont::use();
  if (!c) return;
  cPoster = c->cPoster;
  Show(cPoster);
  colorTarget = kChosen;
  c->PosterClick(num);
}

void Poster::Show(int v) {
  Cont* c = Cont::use();
  std::string picture = v >= 0 && c ? c->DecorPicture(1, v) : std::string{};
  // An item without a picture counts as none, so a later hold cannot pick it up.
  imageNum = picture.empty() ? -1 : v;
  if (!r) return;
  if (imageNum >= 0) r->sprite = TextureNamed(picture);
  r->SetEnabled(imageNum >= 0);
}

bool Poster::PointerOnPlace() const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  const glm::vec2 p = engine::Input::mousePosition();
  if (engine::Engine::Get().gui().PointerOver(p)) return false;
  engine::RaycastHit hit;
  // The ray must hit this very object, as other places can share the "Poster" layer.
  return engine::Physics::Raycast(cam->ScreenPointToRay(p), hit, 1000.0f, "Poster") && hit.gameObject == gameObject();
}

void Poster::Update() {
  const float dt = engine::Time::deltaTime();
  if (lightObj) {
    // The highlight moves towards its colour.
    const float k = std::min(1.0f, 5.0f * dt);
    engine::Color& col = lightObj->color;
    col.r += (colorTarget.r - col.r) * k;
    col.g += (colorTarget.g - col.g) * k;
    col.b += (colorTarget.b - col.b) * k;
    col.a += (colorTarget.a - col.a) * k;
  }
  Cont* c = Cont::use();
  if (!c) return;
  if (c->cPoster != -1) {
    // Poster mode: a tap on the place puts the poster here.
    press = -1;
    if (active && engine::Input::GetMouseButtonUp(0) && PointerOnPlace()) Press();
    return;
  }
  // Outside it: a hold of more than a second on a shown poster picks it up.
  const bool statusShown = c->decorScreen && c->decorScreen->StatusShown();
  if (imageNum < 0 || !statusShown || !engine::Input::GetMouseButton(0) || !PointerOnPlace()) {
    press = -1;
    return;
  }
  // The first held frame starts the count at 0; time is added from the next one.
  press = press < 0 ? 0 : press + dt;
  if (press > kHoldSeconds) {
    // Cleared first, so one long hold does not start the routine again on the next frame.
    press = -1;
    c->StartCoroutine(c->Posters(imageNum, true));
  }
}

}  // namespace quillow

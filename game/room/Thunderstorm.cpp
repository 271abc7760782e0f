/*
 * Flashes a renderer on a countdown that restarts at a random length.
 */
#include "game/room/Thunderstorm.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Time.h"

namespace quillow {

void Thunderstorm::Configure(const nlohmann::json& fields) {
  engine::Component::Configure(fields);
  timer = fields.value("timer", timer);
  flashPath_ = fields.value("r", flashPath_);
}

void Thunderstorm::Awake() {
  engine::GameObject* flash = flashPath_.empty() ? gameObject() : engine::GameObject::FindByPath(flashPath_);
  if (flash) r = flash->GetComponent<engine::Renderer>();
}

void Thunderstorm::Update() {
  timer -= engine::Time::deltaTime();
  // Set before the timer restarts, so a long frame still shows the flash: 0.5 less 0.6 gives -0.1,
  // which enables it until the next Update.
  if (r) r->SetEnabled(timer < 0.1f);
  if (timer <= 0) timer = float(engine::Engine::Get().random().Range(7, 15));
}

}  // namespace quillow

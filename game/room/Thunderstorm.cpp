#include "game/room/Thunderstorm.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"

namespace quillow {

void Thunderstorm::Awake() {
  r = gameObject()->GetComponent<engine::Renderer>();
  if (r) r->SetEnabled(false);
}

void Thunderstorm::Update() {
  timer -= engine::Time::deltaTime();
  if (r) r->SetEnabled(timer < 0.1f);
  // A whole number of seconds from 7 to 14, both included.
  if (timer <= 0) timer = float(engine::Engine::Get().random().Range(7, 15));
}

}  // namespace quillow

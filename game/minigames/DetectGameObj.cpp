/*
 * Stops a thrown body that enters the volume and passes the optional accept rule, then reports the
 * hit to GameCont.
 */
#include "game/minigames/DetectGameObj.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "game/minigames/GameCont.h"

namespace quillow {

void DetectGameObj::OnTriggerEnter(engine::Collider* other) {
  engine::GameObject* body = other ? other->gameObject() : nullptr;
  if (!body || body->tag != "MGObject") return;
  auto* r = body->GetComponent<engine::Rigidbody>();
  if (!r || !r->enabled()) return;  // already caught
  if (accept && !accept(*body)) return;
  r->velocity = glm::vec3(0.0f);
  // DropGameObj::Update takes the disabled rigidbody as the sign of a catch and ends the move; the
  // check above uses it to score a body once.
  r->SetEnabled(false);
  for (auto& comp : body->components())
    if (auto* col = dynamic_cast<engine::Collider*>(comp.get())) col->SetEnabled(false);
  if (GameCont* gc = GameCont::use()) gc->Hit();
}

}  // namespace quillow

/*
 * Follows one thrown body from its spawn to the end of its move. Awake spends the attempt, Update
 * watches for a catch, a fall, the crossing of x = 0 or rest, and EndMove starts
 * GameCont::NextMove once.
 */
#include "game/minigames/DropGameObj.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "game/minigames/GameCont.h"
#include "game/minigames/TrashGame.h"

namespace quillow {

void DropGameObj::Configure(const nlohmann::json& fields) {
  Component::Configure(fields);
  cGame = fields.value("cGame", cGame);
}

void DropGameObj::Awake() {
  r = gameObject()->GetComponent<engine::Rigidbody>();
  if (GameCont* gc = GameCont::use()) gc->Attempt();
}

void DropGameObj::EndMove() {
  // A body at rest is still watched and may be caught or fall later, so EndMove can be called
  // again; only the first call counts.
  if (ended) return;
  ended = true;
  if (GameCont* gc = GameCont::use()) gc->StartCoroutine(gc->NextMove());
}

void DropGameObj::Update() {
  if (stopped_) return;
  // A body without a rigidbody counts as caught, so r is not null past this block.
  const bool caught = !r || !r->enabled();
  if (caught || transform().position().y < kLowest) {
    // Caught or lost: the move is over and the body stays where it is.
    EndMove();
    if (r) {
      r->velocity = glm::vec3(0.0f);
      r->SetEnabled(false);
    }
    stopped_ = true;
    return;
  }
  if (!forced && transform().position().x < 0) {
    if (cGame == 0) {
      TrashGame* trash = TrashGame::use();
      if (!trash) {
        engine::GameObject::Destroy(gameObject());
        EndMove();
        stopped_ = true;
        return;
      }
      r->velocity.z += trash->speed;
    }
    forced = true;
  }
  // The squared speed is compared, so rest means slower than about 0.32.
  if (glm::dot(r->velocity, r->velocity) < 0.1f) EndMove();
}

}  // namespace quillow

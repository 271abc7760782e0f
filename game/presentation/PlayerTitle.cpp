/*
 * Keeps an object's horizontal scale equal to the character's, which Awake looks up unless
 * `player` is already set.
 */
#include "game/presentation/PlayerTitle.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/data/ContentRecords.h"
#include "game/life/Player.h"

namespace quillow {

void PlayerTitle::Configure(const nlohmann::json& fields) { ReadField(fields, "player", playerPath_); }

void PlayerTitle::Awake() {
  if (player) return;
  if (!playerPath_.empty()) {
    // A path that finds nothing leaves `player` null without trying the search by type; Update
    // then does nothing.
    if (auto* o = engine::GameObject::FindByPath(playerPath_)) player = &o->transform;
  } else if (Player* p = engine::Engine::Get().FindObjectOfType<Player>()) {
    player = &p->transform();
  }
}

void PlayerTitle::Update() {
  if (player) transform().localScale.x = player->localScale.x;
}

}  // namespace quillow

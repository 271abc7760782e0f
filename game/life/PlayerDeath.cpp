// The character's death: it lies down where it stands and the controller shows the death
// event.
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"

namespace quillow {

void Player::Dead(int v, bool s) {
  engine::Log::Info("Dead: " + std::to_string(v));
  glm::vec3 p = transform().position();
  p.y = 0.97f;
  transform().SetPosition(p);
  StartAction(4);
  dead = true;
  if (Cont* c = Cont::use()) c->Dead(v, s);
}

}  // namespace quillow

/*
 * Shifts a group of sprites in the draw order as depths change. Start resolves the scene paths
 * and, with autoInit, gathers the sprites; from then on Update asks Layer for the wanted offset
 * and moves the sprites by its difference from cLayer, the offset they already carry.
 */
#include "game/presentation/SpriteSorter.h"

#include <functional>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/data/ContentRecords.h"
#include "game/life/Player.h"

namespace quillow {

void SpriteSorter::Configure(const nlohmann::json& fields) {
  ReadField(fields, "otherLayerObjects", otherPaths_);
  ReadField(fields, "autoInit", autoInit);
  ReadField(fields, "baseLayer", baseLayer);
}

void SpriteSorter::Start() {
  for (auto& p : otherPaths_)
    if (auto* o = engine::GameObject::FindByPath(p)) otherLayerObjects.push_back(&o->transform);
  if (autoInit) {
    Init();
    // The scene's sorting orders count as already standing at baseLayer, so the first Update adds
    // just the rest: from -1 to 2 is 30.
    cLayer = baseLayer;
  }
}

void SpriteSorter::Init() { SearchSprite(); }

void SpriteSorter::SearchSprite() {
  allSprite.clear();
  std::function<void(engine::GameObject*)> collect = [&](engine::GameObject* o) {
    for (auto& c : o->components())
      if (auto* r = dynamic_cast<engine::SpriteRenderer*>(c.get())) allSprite.push_back(r);
    for (auto& child : o->children())
      if (!child->destroyed()) collect(child.get());
  };
  collect(gameObject());
}

void SpriteSorter::PlusSortingOrder(int v) {
  for (engine::SpriteRenderer* r : allSprite) r->sortingOrder += v;
}

// Starts at -2 or 2 by the character's depth, then each active other object moves it by one, with
// the sign turned over once the camera is beyond -5; one more comes off if any object counted.
// With the character at 1, this object at 0, the camera at -10 and one object at -1: 2 - 1 - 1 =
// 0.
int SpriteSorter::Layer(float playerZ, float cameraZ) const {
  const float z = transform().position().z;
  int d = playerZ < z ? -2 : 2;
  bool counted = false;
  const bool cameraFar = cameraZ < -5;
  for (engine::Transform* t : otherLayerObjects) {
    if (!t || !t->gameObject() || !t->gameObject()->activeInHierarchy()) continue;
    counted = true;
    const bool nearer = t->position().z < z;
    if (nearer)
      d += cameraFar ? -1 : 1;
    else
      d += cameraFar ? 1 : -1;
  }
  if (!otherLayerObjects.empty() && counted) d -= 1;
  return d;
}

void SpriteSorter::Update() {
  Cont* c = Cont::use();
  if (!c || !c->player) return;
  engine::Camera* cam = engine::Camera::main();
  const float cameraZ = cam ? cam->transform().position().z : 0.0f;
  const int d = Layer(c->player->transform().position().z, cameraZ);
  if (d == cLayer) return;
  PlusSortingOrder((d - cLayer) * 10);
  cLayer = d;
}

}  // namespace quillow

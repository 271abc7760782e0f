#include "game/presentation/CameraRotation.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/data/ContentRecords.h"
#include "game/life/Player.h"

namespace quillow {

void CameraRotation::Configure(const nlohmann::json& fields) {
  ReadField(fields, "target", targetPath_);
  ReadField(fields, "FindPlayer", FindPlayer);
  ReadField(fields, "CameraRotate", CameraRotate);
  if (auto it = fields.find("currect"); it != fields.end() && it->is_array() && it->size() >= 3)
    currect = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void CameraRotation::Start() {
  if (!targetPath_.empty())
    if (auto* o = engine::GameObject::FindByPath(targetPath_)) target = &o->transform;
  if (FindPlayer) {
    // The character carries the tap tag, so it is found by what it is as well as by tag.
    for (engine::Component* c : engine::Engine::Get().components())
      if (c->gameObject() && c->gameObject()->tag == "Player") {
        target = &c->gameObject()->transform;
        break;
      }
    if (!target)
      if (Player* p = engine::Engine::Get().FindObjectOfType<Player>()) target = &p->transform();
  }
}

void CameraRotation::Update() {
  if (CameraRotate)
    if (engine::Camera* cam = engine::Camera::main()) target = &cam->transform();
  if (!target) return;
  relativePos = target->position() - transform().position();
  if (glm::length(relativePos) < 1e-6f) return;
  // The object's +z axis looks along the way to the target, then the correction is taken off.
  const glm::vec3 dir = glm::normalize(relativePos);
  const glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3{0, 0, 1} : glm::vec3{0, 1, 0};
  rotation = glm::quatLookAtLH(dir, up);
  const glm::quat world = glm::quat(glm::radians(glm::degrees(glm::eulerAngles(rotation)) - currect));
  engine::Transform* parent = transform().parent();
  transform().localRotation = parent ? glm::inverse(parent->rotation()) * world : world;
}

}  // namespace quillow

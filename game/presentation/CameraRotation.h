#pragma once
// Turns an object to face a target: a flat picture that always faces the camera, a pet that
// watches the character.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {
class Transform;
}

namespace quillow {

class CameraRotation : public engine::Component {
 public:
  // Scene fields: "target" (path), "FindPlayer", "CameraRotate", "currect" ([x, y, z] degrees).
  void Configure(const nlohmann::json& fields) override;
  void Start() override;
  void Update() override;

  engine::Transform* target = nullptr;
  bool FindPlayer = false;
  bool CameraRotate = false;
  glm::vec3 relativePos{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 currect{0.0f};

 private:
  std::string targetPath_;
};

}  // namespace quillow

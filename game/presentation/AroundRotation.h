#pragma once
// Circles an object round a centre (a ceiling fan's blades, a mobile over the bed).
#include <string>

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace quillow {

class AroundRotation : public engine::Component {
 public:
  // Scene fields: "center" (path), "speed" (degrees per second), "rotate" ([x, y, z] axis).
  void Configure(const nlohmann::json& fields) override;
  void Start() override;
  void Update() override;

  engine::GameObject* center = nullptr;
  float speed = 40;
  glm::vec3 rotate{0.0f, 1.0f, 0.0f};

 private:
  std::string centerPath_;
};

}  // namespace quillow

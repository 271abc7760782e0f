#pragma once
// The toilet behind its door: where the character sits during a visit, the door that
// closes behind it, and the point before the door where the character waits to go in.
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace quillow {

class door;

class Toilet : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;

  door* Door() const { return door_; }

  glm::vec3 inside{-11.0f, 0.97f, -4.85f};  // where the character sits
  glm::vec3 target{0.0f};                   // the point before the door

 private:
  std::string doorPath_;
  door* door_ = nullptr;
};

}  // namespace quillow

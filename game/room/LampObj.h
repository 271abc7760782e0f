#pragma once
// A lamp's model: its lights, the lit and the unlit look, an animation while it burns and a
// part that spins with it (a fan lamp). The model also follows its first light, so a lamp
// switched by the day clock or the fuse box looks the way it shines.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace quillow {

class LampObj : public engine::Component {
 public:
  // Scene fields: "lightObj" (paths of objects with lights), "lampMesh", "lampOffObj",
  // "rot" (paths); the animation is an Animator on the same object.
  void Configure(const nlohmann::json& fields) override;
  void Start() override;
  void LateUpdate() override;

  void Lamp(bool v);
  bool IsOn() const { return on_; }

  std::vector<std::string> lightObj;
  std::string lampMesh;
  std::string lampOffObj;
  std::string rot;

 private:
  bool LightsOn() const;
  bool on_ = false;
};

}  // namespace quillow

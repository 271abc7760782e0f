#pragma once
// A picture on the character that must stay readable (a print on a shirt): it copies the
// character's horizontal scale, so that it flips back when the character turns round.
#include <string>

#include "engine/Component.h"

namespace engine {
class Transform;
}

namespace quillow {

class PlayerTitle : public engine::Component {
 public:
  // Scene field: "player" (path of the character; default: the character).
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;

  engine::Transform* player = nullptr;

 private:
  std::string playerPath_;
};

}  // namespace quillow

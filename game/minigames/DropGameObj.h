#pragma once
// A thrown body of the bin game or of darts: it uses up an attempt when it appears, takes
// the fan's wind once when it crosses the room's middle (x = 0) in the bin game, and ends
// the move when it comes to rest, is caught or falls out of the room.
#include "engine/Component.h"

namespace engine {
class Rigidbody;
}

namespace quillow {

class DropGameObj : public engine::Component {
 public:
  static constexpr float kLowest = -5;  // below this the body has left the room

  // Scene fields: "cGame" (0 for the bin game).
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;

  engine::Rigidbody* r = nullptr;
  int cGame = 0;
  bool forced = false;
  bool ended = false;

 private:
  void EndMove();
  bool stopped_ = false;
};

}  // namespace quillow

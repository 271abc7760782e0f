#pragma once
// The loading scene: it opens the room, or the freeze screen while the stored game is frozen.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace quillow {

class Loading : public engine::Component {
 public:
  void Start() override;

  // Whether the stored game was frozen when it was left.
  static bool StoredGameFrozen();

 private:
  engine::Routine Open();
};

}  // namespace quillow

#pragma once
// The loading scene: it preloads the content the stored game needs, then opens the room (or
// the freeze screen while the stored game is frozen) once that content is in, or once five
// seconds of loading have passed with nothing still pending.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace quillow {

class Loading : public engine::Component {
 public:
  // Seconds of loading after which the room no longer waits for content.
  static constexpr float kContentWait = 5.0f;

  void Start() override;

  // Whether the stored game was frozen when it was left.
  static bool StoredGameFrozen();
  float loadingTime() const { return _loadingTime; }

 private:
  // Goes on with the device's save: preloads what it needs, or lets a new game (or a save
  // that does not read) in without waiting for content.
  void ForceLoad();
  engine::Routine Open();

  float _loadingTime = 0;
};

}  // namespace quillow

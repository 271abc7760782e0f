#pragma once
// A catching volume (the bin's opening, the dart board): a thrown body that enters it stops
// there and scores a point. A volume may be given a rule that a body must pass to count
// (the dart board's ring); a body that fails it flies on.
#include <functional>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace quillow {

class DetectGameObj : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  std::function<bool(engine::GameObject&)> accept;
};

}  // namespace quillow

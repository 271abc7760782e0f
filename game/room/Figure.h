#pragma once
// One place for a figure on the shelf (or on the rack). In figure mode the figure being
// placed moves from place to place with the arrows; a place it leaves shows again what it
// showed before.
#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace quillow {

class Figure : public engine::Component {
 public:
  void Awake() override;

  // Shows figure item v here (-1: none), remembering what was shown before.
  void SetFigure(int v);
  // The figure v leaves: the place shows what it had before, or nothing when that was v.
  void CancelFigure(int v);
  void ResetOld() { oldFigure = num; }

  int num = -1;  // the figure item shown; -1 none
  engine::SpriteRenderer* r = nullptr;
  int oldFigure = -1;
};

}  // namespace quillow

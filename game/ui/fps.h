#pragma once
// The frame-rate counter: while enabled it samples the frames' rate over `fpss.size()` frames,
// keeps their rounded average in `cfps`, starts again, and shows it at the bottom left.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace quillow {

class fps : public engine::Component {
 public:
  static fps* use() { return use_; }

  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnGUI() override;

  int cfps = 0;             // the last measured frame rate
  std::vector<float> fpss;  // one slot per sampled frame
  bool showFPS = true;
  float fpsSum = 0;

 private:
  engine::Routine Sample();
  static inline fps* use_ = nullptr;
};

}  // namespace quillow

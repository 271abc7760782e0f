#include "game/ui/fps.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/ui/ScreenCentre.h"

namespace quillow {

void fps::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("samples"); it != fields.end()) fpss.assign(it->get<size_t>(), 0.0f);
  if (auto it = fields.find("showFPS"); it != fields.end()) showFPS = it->get<bool>();
}

// The counter is the developers' tool: a release build keeps it switched off.
void fps::Awake() {
  use_ = this;
  if (!engine::Application::isDevelopmentBuild()) SetEnabled(false);
}

void fps::OnDestroy() {
  if (use_ == this) use_ = nullptr;
}

void fps::OnEnable() {
  if (fpss.empty()) {
    engine::Log::Error("FPS FAIL");
    SetEnabled(false);
    return;
  }
  StartCoroutine(Sample());
}

engine::Routine fps::Sample() {
  while (enabled()) {
    fpsSum = 0;
    for (float& sample : fpss) {
      const float dt = engine::Time::deltaTime();
      sample = dt > 0 ? 1.0f / dt : 0.0f;
      fpsSum += sample;
      co_await engine::NextFrame();
    }
    // Rounded to the nearest whole number, halves to the even one.
    cfps = int(std::nearbyint(fpsSum / float(fpss.size())));
  }
}

void fps::OnGUI() {
  if (!showFPS || cfps == 0) return;
  Gui().Label({10, 2 * HalfH() - 30, 200, 50}, "FPS: " + std::to_string(cfps));
}

}  // namespace quillow

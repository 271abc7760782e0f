#pragma once
// The wall clock: a face with hands, or electronic digits with a blinking colon, showing the
// real-world time; its look (face, size, Earth Day face, digits, a decoration) comes from a
// clock bundle. A tap shows the time and when the sun next rises or sets.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "game/content/DataKinds.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace quillow {

class clock : public engine::Component {
 public:
  static constexpr int kEarthDay = ClockBundle::kEarthDay;

  // Scene fields: "arrows" (paths of the hour, minute and second hands), "electicNumbers"
  // (paths of the hour tens, hour units, minute tens, minute units and colon renderers),
  // "meshRenderer" (path of the face).
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;

  // Dresses the clock in `bundle`'s look.
  void SetClock(std::shared_ptr<const ClockBundle> bundle);
  // The tap: the time, and the sunset by day or the sunrise by night.
  void Click();
  // The hands' angles (degrees about the face's axis) and the digits' numbers at local time
  // `t`, `fraction` being how far the current second has gone.
  static std::array<float, 3> HandAngles(engine::DateTime t, float fraction);
  static std::array<int, 4> Digits(engine::DateTime t);
  static bool ColonShown(engine::DateTime t) { return engine::Second(t) % 2 == 0; }

  std::vector<engine::GameObject*> arrows;
  std::vector<engine::SpriteRenderer*> electicNumbers;
  engine::SpriteRenderer* meshRenderer = nullptr;
  std::shared_ptr<const ClockBundle> clockBundle;
  engine::GameObject* additionalObject = nullptr;

 private:
  engine::DateTime Now() const;
  std::vector<std::string> arrowPaths_, numberPaths_;
  std::string facePath_;
};

}  // namespace quillow

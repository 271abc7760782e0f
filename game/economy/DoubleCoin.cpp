/*
 * Runs the timed offer of one extra coin. Progress, a share that falls from 1 to 0, ties the
 * methods together: Update lowers it, Draw turns it into a pie and a tap area, and Press sets it
 * to 0 when the coin is paid. Draw calls Press itself when its invisible button is hit.
 */
#include "game/economy/DoubleCoin.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/text/Localization.h"

namespace quillow {

namespace {

engine::Color ColorOr(const nlohmann::json& f, const char* key, engine::Color fallback) {
  if (!f.contains(key) || !f[key].is_array() || f[key].size() < 3) return fallback;
  const auto& c = f[key];
  return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() > 3 ? c[3].get<float>() : 1.0f};
}

}  // namespace

void DoubleCoin::Configure(const nlohmann::json& f) {
  time = f.value("time", time);
  progress = f.value("progress", progress);
  // Segment divides by this count, so it is kept at 1 or more.
  segments = std::max(1, f.value("segments", segments));
  dayColor = ColorOr(f, "dayColor", dayColor);
  nightColor = ColorOr(f, "nightColor", nightColor);
}

// With a time of 10 seconds, a frame of 0.05 s takes 0.005 off progress. A time of zero or less
// ends the offer at the next update.
void DoubleCoin::Update() {
  if (time > 0)
    progress = std::max(0.0f, progress - engine::Time::deltaTime() / time);
  else
    progress = 0;
}

// The pie starts at the top (270 degrees, as screen y points down) and runs anticlockwise. At
// progress 0.5 with 8 segments the width is 22.5 degrees, so segment 0 spans 270 to 247.5.
std::vector<glm::vec2> DoubleCoin::Segment(const engine::Rect& r, int k) const {
  const glm::vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  const float radius = std::min(r.width, r.height) / 2;
  const float w = progress * 360.0f / float(segments);
  auto at = [&](float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return centre + radius * glm::vec2{std::cos(a), std::sin(a)};
  };
  return {centre, at(270.0f - float(k) * w), at(270.0f - float(k + 1) * w)};
}

void DoubleCoin::Draw(const engine::Rect& r) {
  if (progress == 0) return;
  engine::Gui& gui = engine::Engine::Get().gui();
  const engine::Color before = gui.color;
  gui.color = {1, 1, 1, 1};
  // The pie of the time left, in the colour of the phase.
  const Cont* c = Cont::use();
  const engine::Color fill = c && c->cTime == DayStat::Night ? nightColor : dayColor;
  for (int k = 0; k < segments; ++k) {
    const std::vector<glm::vec2> p = Segment(r, k);
    gui.DrawTriangle(p[0], p[1], p[2], fill);
  }
  engine::GUIStyle label;
  label.fontStyle = engine::FontStyle::Bold;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.fontSize = int(std::floor(TextWindow::guiX * 18 / 100));
  label.textColor = {1, 0.72f, 0, progress * 0.75f};
  gui.Label(r, "+1" + Localization::CurrencySymbol(), label);
  engine::GUIStyle invisible;
  if (gui.Button(r, "", invisible)) Press();
  gui.color = before;
}

bool DoubleCoin::Press() {
  // Only a running offer pays; a second tap in the same frame finds it spent.
  if (progress <= 0) return false;
  Cont* c = Cont::use();
  // Without the controller the offer stays unspent.
  if (!c) return false;
  if (TextWindow* gui = TextWindow::Get()) gui->ButtonClick();
  progress = 0;
  c->PlusMoney();
  c->StartCoroutine(c->Sync(0));
  return true;
}

}  // namespace quillow

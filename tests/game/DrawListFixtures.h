#pragma once
// Helpers for tests that look at the room as the window paints it.
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "app/RoomDrawList.h"
#include "engine/Camera.h"

namespace fixtures {

// The size an SVG of the shipped data declares, as SDL2_image rasterises it.
inline glm::vec2 SvgSize(const std::string& name) {
  std::ifstream in(std::string(QUILLOW_ASSETS_DIR) + "/" + name + ".svg");
  std::stringstream text;
  text << in.rdbuf();
  std::smatch m;
  std::string s = text.str();
  if (!std::regex_search(s, m, std::regex(R"re(<svg[^>]*width="([0-9.]+)"[^>]*height="([0-9.]+)")re"))) return {0, 0};
  return {std::stof(m[1]), std::stof(m[2])};
}

// Where a painted picture lands on the screen: the lowest and the highest corner.
struct ScreenBox {
  glm::vec2 lo{1e9f}, hi{-1e9f};
};

inline ScreenBox OnScreen(const engine::Camera& camera, const app::DrawItem& item) {
  ScreenBox box;
  for (auto& corner : item.corners) {
    glm::vec3 s = camera.WorldToScreenPoint(corner);
    box.lo = glm::min(box.lo, glm::vec2(s));
    box.hi = glm::max(box.hi, glm::vec2(s));
  }
  return box;
}

}  // namespace fixtures

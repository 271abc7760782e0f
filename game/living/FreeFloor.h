#pragma once
// The floor a pet may walk on: its roaming area less the footprints of the furniture that
// stands on it (seen from above: x across the room, z into it). A pet only picks targets on
// free floor it can reach in a straight line, and a step that would take it into furniture
// is not taken.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Random;
}

namespace quillow {

struct FloorFootprint {
  std::string name;                // for authors: what stands there
  glm::vec2 min{0.0f}, max{0.0f};  // (x, z) corners
  bool Contains(glm::vec2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
};

void from_json(const nlohmann::json& j, FloorFootprint& f);

class FreeFloor {
 public:
  glm::vec2 areaMin{0.0f}, areaMax{0.0f};  // the roaming area (x, z)
  std::vector<FloorFootprint> furniture;   // already widened by the pet's half size

  bool InArea(glm::vec2 p) const;
  bool Free(glm::vec2 p) const;  // in the area and under no furniture
  // The straight way from a to b stays on free floor.
  bool Clear(glm::vec2 a, glm::vec2 b) const;
  // A random free point reachable from `from` in a straight line; `from` itself when none
  // is found within a few tries (the pet then waits where it is).
  glm::vec2 RandomTarget(glm::vec2 from, engine::Random& random) const;
  // The point nearest p in the area, pushed out of any furniture it falls under.
  glm::vec2 Nearest(glm::vec2 p) const;
};

}  // namespace quillow

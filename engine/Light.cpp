/*
 * Reads a light's colour, intensity and range from its scene fields; a field that is missing or of
 * the wrong kind keeps the current value.
 */
#include "engine/Light.h"

#include <nlohmann/json.hpp>

#include "engine/Material.h"

namespace engine {

void Light::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("color"); it != fields.end()) color = ReadColorValue(*it, color);
  if (auto it = fields.find("intensity"); it != fields.end() && it->is_number()) intensity = it->get<float>();
  if (auto it = fields.find("range"); it != fields.end() && it->is_number()) range = it->get<float>();
}

}  // namespace engine

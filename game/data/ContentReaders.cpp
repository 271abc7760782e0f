/*
 * Reads colours, textures, fonts and GUI styles from content JSON over values the caller already
 * holds. ReadSkin passes each part it finds to ReadStyle, which builds on the smaller readers. A
 * missing key keeps what was there, so the JSON need only name what differs.
 */
#include "game/data/ContentReaders.h"

#include <map>

#include <nlohmann/json.hpp>

namespace quillow {

void ReadColor(const nlohmann::json& j, const char* key, engine::Color& into) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() < 3) return;
  // [1, 0.5, 0] gets alpha 1; a string among the entries throws.
  into = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
          it->size() > 3 ? (*it)[3].get<float>() : 1.0f};
}

engine::TexturePtr TextureNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  // Each call makes a new object, so two textures of one name differ as pointers.
  return std::make_shared<engine::Texture>(engine::Texture{name});
}

engine::TexturePtr ReadTexture(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return nullptr;
  return TextureNamed(it->get<std::string>());
}

engine::FontPtr ReadFont(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) return nullptr;
  return std::make_shared<engine::Font>(engine::Font{it->get<std::string>()});
}

void ReadStyle(const nlohmann::json& j, engine::GUIStyle& into) {
  using engine::TextAnchor;
  static const std::map<std::string, TextAnchor> kAnchors = {
      {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
  into.fontSize = j.value("fontSize", into.fontSize);
  // An absent or unknown anchor name finds nothing in the map and keeps the current alignment.
  if (auto a = kAnchors.find(j.value("alignment", std::string{})); a != kAnchors.end()) into.alignment = a->second;
  // Bold can only be switched on here: false leaves an already bold style bold.
  if (j.value("bold", false)) into.fontStyle = engine::FontStyle::Bold;
  ReadColor(j, "textColor", into.textColor);
  into.wordWrap = j.value("wordWrap", into.wordWrap);
  // An empty name reads as null, so it cannot clear a background or font already set.
  if (auto bg = ReadTexture(j, "background")) into.background = bg;
  if (auto font = ReadFont(j, "font")) into.font = font;
}

void ReadSkin(const nlohmann::json& j, engine::GUISkin& into) {
  if (auto it = j.find("label"); it != j.end()) ReadStyle(*it, into.label);
  if (auto it = j.find("button"); it != j.end()) ReadStyle(*it, into.button);
  if (auto it = j.find("box"); it != j.end()) ReadStyle(*it, into.box);
  if (auto it = j.find("textField"); it != j.end()) ReadStyle(*it, into.textField);
}

}  // namespace quillow

#pragma once
// Readers for the interface's content values: colours as [r, g, b, a], pictures and fonts
// by their asset names.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Gui.h"
#include "engine/GuiStyle.h"
#include "engine/Texture.h"

namespace quillow {

// [r, g, b] or [r, g, b, a]; leaves `into` when the key is missing.
void ReadColor(const nlohmann::json& j, const char* key, engine::Color& into);
engine::TexturePtr ReadTexture(const nlohmann::json& j, const char* key);
engine::FontPtr ReadFont(const nlohmann::json& j, const char* key);
engine::TexturePtr TextureNamed(const std::string& name);
// A style: {"fontSize": 20, "alignment": "MiddleCenter", "bold": true, "textColor": [...],
// "wordWrap": true, "background": "gui/window"}.
void ReadStyle(const nlohmann::json& j, engine::GUIStyle& into);
// A skin: {"label": style, "button": style, "box": style, "textField": style}.
void ReadSkin(const nlohmann::json& j, engine::GUISkin& into);

}  // namespace quillow

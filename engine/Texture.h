#pragma once
// Pictures and fonts by reference. The interface only passes these handles around; a handle
// the asset store made also carries its file, which the drawing backend decodes itself.
#include <memory>
#include <string>

namespace engine {

struct Texture {
  std::string name;
  // The picture's size in pixels, 0 while unknown; drawing that keeps the aspect needs it.
  int width = 0, height = 0;
  // The picture file as the store read it (PNG or SVG); none for a handle made by name.
  std::shared_ptr<const std::string> bytes{};
};
using TexturePtr = std::shared_ptr<Texture>;

struct Font {
  std::string name;
  // The font file (TrueType or OpenType) as the store read it; none for a handle made by name.
  std::shared_ptr<const std::string> bytes{};
};
using FontPtr = std::shared_ptr<Font>;

}  // namespace engine

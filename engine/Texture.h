#pragma once
// Pictures and fonts by reference. The interface only passes these handles around; the
// asset store and the drawing backend find the pixels (or the glyphs) by the name.
#include <memory>
#include <string>

namespace engine {

struct Texture {
  std::string name;
  // The picture's size in pixels, 0 while unknown; drawing that keeps the aspect needs it.
  int width = 0, height = 0;
};
using TexturePtr = std::shared_ptr<Texture>;

struct Font {
  std::string name;
};
using FontPtr = std::shared_ptr<Font>;

}  // namespace engine

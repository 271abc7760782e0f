#pragma once
// Pictures drawn in the hologram look: the picture's pixels are kept once decoded, and each
// frame the look of the material it is worn with (keyed colours, scan lines, jitter, glitches,
// fades) is worked out on them by the game's own hologram function and sent to a streaming
// texture of the renderer.
#include <SDL.h>

#include <map>
#include <string>

#include "app/StorePictures.h"
#include "engine/AssetStore.h"
#include "engine/Material.h"
#include "game/living/HologramImage.h"

namespace app {

class HologramPictures {
 public:
  explicit HologramPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~HologramPictures();
  HologramPictures(const HologramPictures&) = delete;
  HologramPictures& operator=(const HologramPictures&) = delete;

  // The picture `name` in the look `material` holds at `time` seconds; painted at most once a
  // frame (`frame`). Loading or missing pictures come back without a texture.
  const StorePictures::Picture& Get(const std::string& name, const engine::Material& material, double time, int frame);

 private:
  struct Entry {
    StorePictures::Picture picture;
    quillow::RgbaImage source, out;
    engine::AssetOperationPtr load;
    int paintedFrame = -1;
  };
  void Decode(const std::string& name, const std::string& bytes, Entry& entry);

  SDL_Renderer* renderer_;
  std::map<std::string, Entry> entries_;
};

}  // namespace app

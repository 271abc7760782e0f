#pragma once
// The hologram look worked out on a picture's pixels: the keyed colours cut away, the contour
// they leave trimmed, the rest tinted and lit by moving scan lines, shaken by jitter and
// glitches, bent by a curved screen and faded at its edges. A plain function over RGBA
// pixels, so that the drawing program and the tests call the same thing.
#include <cstdint>
#include <vector>

#include "engine/GuiTypes.h"
#include "engine/Material.h"
#include "game/room/HologramSettings.h"

namespace quillow {

// Straight (not premultiplied) RGBA, 8 bits a channel, rows from the top.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}
  uint8_t* at(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// The numbers of the look, as a hologram material carries them.
struct HologramLook : HologramSettings {
  bool enableDepthMap = false;
  engine::Color tint{1, 1, 1, 1};  // the renderer's own colour ("_Color")

  // The look a hologram material holds now (missing properties keep the defaults above).
  static HologramLook FromMaterial(const engine::Material& m);
};

// Paints `out` (resized to the source) with `source` in the hologram look at `time` seconds.
// `depth`, when given and of the same size, pushes pixels sideways by its brightness.
void RenderHologram(const RgbaImage& source, const HologramLook& look, float time, RgbaImage& out,
                    const RgbaImage* depth = nullptr);

}  // namespace quillow

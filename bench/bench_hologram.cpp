// The hologram look on the companion's sprite, once a frame: at most 1 ms of CPU. The look is
// worked out on the sprite's own pixels (its picture is 60 x 90 px; the renderer scales the
// result), with every effect switched on; a picture twice as fine is measured beside it.
#include <cmath>

#include <benchmark/benchmark.h>

#include "game/living/HologramImage.h"

namespace {

quillow::RgbaImage Figure(int w, int h) {
  quillow::RgbaImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.at(x, y);
      // A light round figure on black, the way the companion's picture is drawn.
      const float dx = (x - w * 0.5f) / (w * 0.4f), dy = (y - h * 0.45f) / (h * 0.4f);
      const bool inside = dx * dx + dy * dy < 1.0f;
      p[0] = inside ? uint8_t(200 + (x % 40)) : 0;
      p[1] = inside ? uint8_t(210 + (y % 30)) : 0;
      p[2] = inside ? 240 : 0;
      p[3] = 255;
    }
  return image;
}

void BM_HologramOnTheCompanionSprite(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const quillow::RgbaImage source = Figure(w, h);
  quillow::HologramLook look;
  look.enableCurvedScreen = true;
  look.enableDepthMap = true;
  const quillow::RgbaImage depth = Figure(w, h);
  quillow::RgbaImage out;
  float time = 0;
  for (auto _ : state) {
    quillow::RenderHologram(source, look, time, out, &depth);
    benchmark::DoNotOptimize(out.pixels.data());
    time += 1.0f / 60.0f;
  }
  state.SetLabel("budget 1 ms a frame");
}
BENCHMARK(BM_HologramOnTheCompanionSprite)->Args({60, 90})->Args({120, 180})->Unit(benchmark::kMicrosecond);

}  // namespace

// Stretched copies kept between frames must land on exactly the pixels a fresh stretch gives,
// and must be let go when they are no longer drawn.
#include <SDL.h>

#include <vector>

#include <gtest/gtest.h>

#include "app/ScaledPictures.h"

namespace {

class ScaledPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    // A picture with a pattern and see-through corners, smoothed when stretched.
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 4);
    std::vector<Uint32> pixels(32);
    for (int i = 0; i < 32; ++i) pixels[size_t(i)] = (i % 7 == 0 ? 0x00000000u : 0xff000000u) | Uint32(i * 0x070b13);
    SDL_UpdateTexture(picture_, nullptr, pixels.data(), 8 * 4);
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeLinear);
  }
  void TearDown() override {
    SDL_DestroyTexture(picture_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  std::vector<Uint32> Frame() {
    std::vector<Uint32> out(64 * 64);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 64 * 4);
    return out;
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer_, 30, 60, 90, 255);
    SDL_RenderClear(renderer_);
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* picture_ = nullptr;
};

TEST_F(ScaledPicturesTest, KeptCopyDrawsTheSamePixelsAsAFreshStretch) {
  const SDL_Rect src{1, 0, 6, 4}, at{5, 7, 37, 23};
  for (bool flip : {false, true}) {
    app::ScaledPictures kept(renderer_);
    SDL_SetTextureColorMod(picture_, 200, 180, 255);
    Clear();
    SDL_RenderCopyEx(renderer_, picture_, &src, &at, 0.0, nullptr, flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    const auto fresh = Frame();

    // Asked on one frame only: nothing kept yet, the caller stretches itself.
    EXPECT_EQ(kept.Get(picture_, src, at.w, at.h, flip), nullptr);
    kept.EndFrame();
    SDL_Texture* copy = kept.Get(picture_, src, at.w, at.h, flip);
    ASSERT_NE(copy, nullptr) << "asked on two frames in a row";
    Clear();
    SDL_SetTextureColorMod(copy, 200, 180, 255);
    SDL_RenderCopy(renderer_, copy, nullptr, &at);
    EXPECT_EQ(Frame(), fresh) << (flip ? "mirrored" : "upright");
    // Making the copy left the picture's own settings as they were.
    Uint8 r = 0, g = 0, b = 0;
    SDL_BlendMode blend{};
    SDL_GetTextureColorMod(picture_, &r, &g, &b);
    SDL_GetTextureBlendMode(picture_, &blend);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({200, 180, 255}));
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
  }
}

TEST_F(ScaledPicturesTest, CopiesNotDrawnOnAFrameAreLetGo) {
  app::ScaledPictures kept(renderer_);
  const SDL_Rect src{0, 0, 8, 4};
  kept.Get(picture_, src, 20, 10, false);
  kept.EndFrame();
  ASSERT_NE(kept.Get(picture_, src, 20, 10, false), nullptr);
  kept.Get(picture_, src, 21, 10, false);  // another size: another copy
  kept.EndFrame();
  EXPECT_EQ(kept.kept(), 2u);
  kept.Get(picture_, src, 20, 10, false);
  kept.EndFrame();
  EXPECT_EQ(kept.kept(), 1u) << "the size not drawn on the last frame is gone";
  kept.EndFrame();
  EXPECT_EQ(kept.kept(), 0u);
  // Forgetting a picture drops its copies at once.
  kept.Get(picture_, src, 20, 10, false);
  kept.EndFrame();
  kept.Get(picture_, src, 20, 10, false);
  kept.Forget(picture_);
  EXPECT_EQ(kept.kept(), 0u);
}

TEST_F(ScaledPicturesTest, NothingIsKeptBeyondTheBudgetOrForNoSize) {
  app::ScaledPictures kept(renderer_);
  const SDL_Rect src{0, 0, 8, 4};
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_EQ(kept.Get(picture_, src, 4000, 4000, false), nullptr) << "16 million pixels is past the budget";
    EXPECT_EQ(kept.Get(picture_, src, 0, 10, false), nullptr);
    EXPECT_EQ(kept.Get(nullptr, src, 10, 10, false), nullptr);
    kept.EndFrame();
  }
}

}  // namespace

// The room painted while the camera scrolls: pictures kept stretched from earlier frames must
// give the very picture a first, freshly stretched frame gave.
#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include <gtest/gtest.h>

#include "app/RoomRenderer.h"
#include "engine/Camera.h"
#include "harness/GameHarness.h"

namespace {

constexpr int kRoomWidth = 640, kRoomHeight = 360;

class RoomRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IMG_Init(IMG_INIT_PNG);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kRoomWidth, kRoomHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    game_ = harness::GameHarness::Returning();
    game_->engine().screenWidth = kRoomWidth;
    game_->engine().screenHeight = kRoomHeight;
    room_ = std::make_unique<app::RoomRenderer>(renderer_);
  }
  void TearDown() override {
    room_.reset();
    game_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  // The room drawn with the camera at x, without running the game (nothing else moves).
  std::vector<Uint32> DrawAt(float x) {
    engine::Camera* camera = engine::Camera::main();
    glm::vec3 p = camera->transform().position();
    p.x = x;
    camera->transform().SetPosition(p);
    room_->Draw(game_->engine());
    std::vector<Uint32> out(size_t(kRoomWidth) * kRoomHeight);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kRoomWidth * 4);
    return out;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<harness::GameHarness> game_;
  std::unique_ptr<app::RoomRenderer> room_;
};

TEST_F(RoomRendererTest, ScrollingBackGivesTheSamePictureAsTheFirstFrame) {
  ASSERT_NE(engine::Camera::main(), nullptr);
  // The pictures arrive from the asset store over the first frames.
  for (int i = 0; i < 5; ++i) {
    DrawAt(1.0f);
    game_->Frames(1);
  }
  const float x0 = engine::Camera::main()->transform().position().x;
  const auto first = DrawAt(x0 + 0.5f);  // a new view: every picture stretched afresh
  // Two frames at each of two other views, then back: the room is now made of kept copies.
  for (float x : {x0 - 0.5f, x0 - 0.5f, x0 + 0.25f, x0 + 0.25f}) DrawAt(x);
  const auto again = DrawAt(x0 + 0.5f);
  // A picture cut by the screen's edge is stretched from its visible part when fresh and whole
  // when kept, so its pixels may fall a shade apart; nothing may be a different colour.
  size_t apart = 0, different = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    int most = 0;
    for (int shift : {0, 8, 16, 24})
      most = std::max(most, std::abs(int(first[i] >> shift & 255) - int(again[i] >> shift & 255)));
    apart += most > 0;
    different += most > 40;
  }
  EXPECT_LT(apart, first.size() / 50) << apart << " of " << first.size() << " pixels differ";
  EXPECT_EQ(different, 0u);
  // ... and the picture is the room, not one flat colour.
  size_t changes = 0;
  for (size_t i = 1; i < first.size(); ++i) changes += first[i] != first[i - 1];
  EXPECT_GT(changes, first.size() / 50);
}

}  // namespace

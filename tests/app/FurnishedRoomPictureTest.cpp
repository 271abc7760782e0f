// The furnished flat at night as the window paints it: a poster on the wall, a figure on the
// shelf, the chosen wallpaper and the ceiling lamp switched off, each visibly there in the
// picture beside the same flat unfurnished. The picture is kept in the build folder to look at.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/RoomRenderer.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "game/SaveFixtures.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kNight = "2026-12-15 23:00:00";

nlohmann::json Flat(bool furnished, bool lamp) {
  nlohmann::json shop = nlohmann::json::array();
  for (int g = 0; g < 17; ++g) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 8; ++i) items.push_back({{"s", true}});
    // The forest wallpaper (category 6, item 3) in the furnished flat.
    shop.push_back({{"cUse", furnished && g == 6 ? 3 : 0}, {"items", items}});
  }
  nlohmann::json save = {{"money", 1000},
                         {"states", {100000.0, 100000.0, 100000.0}},
                         {"lastEventTime", 5.0},
                         {"lamp", lamp},
                         {"shop", shop}};
  if (furnished) {
    save["posters"] = {2, 0, 0, 0};              // mountains on the first place
    save["figures"] = {0, 0, 0, 0, 5, 0, 0, 0};  // the wizard in the middle of the shelf
  }
  return save;
}

struct Picture {
  std::vector<Uint32> pixels;
  // The average colour of a rectangle of the picture, 0..255 per channel.
  glm::vec3 Mean(SDL_Rect r) const {
    glm::vec3 sum{0};
    int n = 0;
    for (int y = std::max(0, r.y); y < std::min(kHeight, r.y + r.h); ++y)
      for (int x = std::max(0, r.x); x < std::min(kWidth, r.x + r.w); ++x, ++n) {
        const Uint32 p = pixels[size_t(y) * kWidth + size_t(x)];
        sum += glm::vec3((p >> 16) & 255, (p >> 8) & 255, p & 255);
      }
    return n ? sum / float(n) : sum;
  }
};

class FurnishedRoomPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    IMG_Init(IMG_INIT_PNG);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  // The flat started from the save at night, painted once its pictures have all arrived; the
  // screen rectangles of the named objects' pictures are noted on the way.
  Picture Paint(const nlohmann::json& save, const std::vector<std::string>& paths, std::vector<SDL_Rect>& where,
                const char* keep = nullptr) {
    auto game = fixtures::StartFromSave(save, 10, kNight);
    game->engine().screenWidth = kWidth;
    game->engine().screenHeight = kHeight;
    app::RoomRenderer room(renderer_);
    // The pictures are read beside the game: frames go on until every one has arrived.
    for (int i = 0; i < 400; ++i) {
      game->Frames(1);
      room.Draw(game->engine());
      if (i > 10 && room.complete()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    game->Frames(1);
    room.Draw(game->engine());
    EXPECT_EQ(game->activeScene(), "Main");
    EXPECT_TRUE(room.complete()) << "the room's pictures did not all arrive";
    Picture p{std::vector<Uint32>(size_t(kWidth) * kHeight)};
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, p.pixels.data(), kWidth * 4);
    if (keep) IMG_SavePNG(surface_, keep);
    where.clear();
    engine::Camera* camera = engine::Camera::main();
    for (const std::string& path : paths) {
      SDL_Rect r{0, 0, 0, 0};
      if (auto* o = engine::GameObject::FindByPath(path); o && camera) {
        const glm::vec3 s = camera->WorldToScreenPoint(o->transform.position());
        r = {int(s.x) - 10, kHeight - int(s.y) - 10, 20, 20};
      }
      where.push_back(r);
    }
    return p;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

float Difference(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

TEST_F(FurnishedRoomPicture, APosterAFigureTheWallpaperAndTheLampOffShowAtNight) {
  const std::vector<std::string> paths = {"Room/Decor/Posters/0", "Room/Decor/Figures/Shelf 5", "Room/Wall",
                                          "Room/Lamp"};
  std::vector<SDL_Rect> plain, furnished;
  const Picture bare = Paint(Flat(false, true), paths, plain);
  const Picture full = Paint(Flat(true, false), paths, furnished, "furnished-room-at-night.png");
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    ASSERT_GT(furnished[i].w, 0) << "not in the room";
    EXPECT_GT(Difference(bare.Mean(furnished[i]), full.Mean(furnished[i])), 12.0f)
        << "looks the same furnished as bare";
  }
}

}  // namespace

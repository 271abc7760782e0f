// A drawn frame of the fully furnished flat at 1280x720 on SDL's software renderer: brick
// wallpaper, the Persian carpet, the gaming chair, the chandelier, the cuckoo clock with its
// pendulum (hands turning every frame), the gold toilet and its glint, and the character
// walking to and fro in the suit; then the same with the digital clock, whose digits and
// colon change as the seconds go.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/RoomRenderer.h"
#include "app/SdlGuiBackend.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "game/life/Player.h"
#include "harness/GameHarness.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;

// Everything owned, with these choices (category -> cUse).
std::string FurnishedSave(int clock) {
  nlohmann::json shop = nlohmann::json::array();
  const std::map<int, int> uses{{5, 2}, {6, 2}, {8, 3}, {9, 3}, {10, 2}, {13, 1}, {15, clock}};
  for (int g = 0; g < 16; ++g) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 8; ++i) items.push_back({{"s", true}});
    shop.push_back({{"cUse", uses.count(g) ? uses.at(g) : 0}, {"items", items}});
  }
  return nlohmann::json{{"money", 1000}, {"states", {100000.0, 100000.0, 100000.0}}, {"lamp", true}, {"shop", shop}}
      .dump();
}

class FurnishedRoom {
 public:
  explicit FurnishedRoom(int clock) {
    SDL_Init(0);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    harness::GameOptions options;
    options.now = "2026-12-15 21:30:00";
    game_ = std::make_unique<harness::GameHarness>(options);
    game_->Store("pl", FurnishedSave(clock));
    game_->StartGame();
    auto& engine = game_->engine();
    engine.screenWidth = kWidth;
    engine.screenHeight = kHeight;
    engine.SetGui(
        std::make_unique<engine::Gui>(std::make_unique<app::SdlGuiBackend>(renderer_, engine.config().assetsDir)));
    room_ = std::make_unique<app::RoomRenderer>(renderer_);
    for (int i = 0; i < 60; ++i) Frame();
  }
  ~FurnishedRoom() {
    room_.reset();
    game_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
  }

  void Frame() {
    room_->Draw(game_->engine());
    game_->engine().Frame(kFrame);
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<harness::GameHarness> game_;
  std::unique_ptr<app::RoomRenderer> room_;
};

void KeepWalking(int frame) {
  if (frame % 90 != 0) return;
  if (auto* player = engine::GameObject::Find("Player"))
    if (auto* p = player->GetComponent<quillow::Player>())
      p->Go(glm::vec3(frame % 180 ? -2.5f : 2.0f, 0.97f, 0.6f), nullptr);
}

void BM_FurnishedFrame(benchmark::State& state) {
  FurnishedRoom room(int(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    KeepWalking(frame++);
    room.Frame();
  }
}
// 2: the cuckoo clock with hands; 1: the digital clock.
BENCHMARK(BM_FurnishedFrame)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

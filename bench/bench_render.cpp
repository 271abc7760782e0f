// The cost of a drawn frame at 1280x720 on SDL's software renderer: the room painted by the
// room renderer, the interface by the SDL backend, into a plain surface (no display needed).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <benchmark/benchmark.h>

#include "app/RoomRenderer.h"
#include "app/SdlGuiBackend.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "game/life/Player.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;

// A room as a returning player sees it, drawn by the desktop program's painters.
class DrawnRoom {
 public:
  DrawnRoom() {
    SDL_Init(0);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    game_ = GameHarness::Returning();
    auto& engine = game_->engine();
    engine.screenWidth = kWidth;
    engine.screenHeight = kHeight;
    engine.SetGui(
        std::make_unique<engine::Gui>(std::make_unique<app::SdlGuiBackend>(renderer_, engine.config().assetsDir)));
    room_ = std::make_unique<app::RoomRenderer>(renderer_);
  }
  ~DrawnRoom() {
    room_.reset();
    game_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
  }

  // One frame as the window runs it: the room, then the game's frame with its interface.
  void Frame() {
    room_->Draw(game_->engine());
    game_->engine().Frame(kFrame);
    SDL_RenderPresent(renderer_);
  }
  GameHarness& game() { return *game_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<GameHarness> game_;
  std::unique_ptr<app::RoomRenderer> room_;
};

// The character walks to and fro between the bed and the desk.
void KeepWalking(int frame) {
  if (frame % 90 != 0) return;
  auto* player = engine::GameObject::Find("Player");
  if (!player) return;
  if (auto* p = player->GetComponent<quillow::Player>())
    p->Go(glm::vec3(frame % 180 ? -2.5f : 2.0f, 0.97f, 0.6f), nullptr);
}

void BM_FrameWalkingWithMenuOpen(benchmark::State& state) {
  DrawnRoom room;
  quillow::GUIManager::use()->OpenMenu();
  for (int i = 0; i < 60; ++i) room.Frame();
  int frame = 0;
  for (auto _ : state) {
    KeepWalking(frame++);
    room.Frame();
  }
}
BENCHMARK(BM_FrameWalkingWithMenuOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A swipe across the room: the camera moves every frame, so nothing of the last frame stays.
void BM_FrameWhileScrolling(benchmark::State& state) {
  DrawnRoom room;
  for (int i = 0; i < 60; ++i) room.Frame();
  engine::Camera* camera = engine::Camera::main();
  int frame = 0;
  for (auto _ : state) {
    KeepWalking(frame);
    if (camera) {
      glm::vec3 p = camera->transform().position();
      p.x = -3.5f + 7.0f * float(frame % 120) / 120.0f;
      camera->transform().SetPosition(p);
    }
    ++frame;
    room.Frame();
  }
}
BENCHMARK(BM_FrameWhileScrolling)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

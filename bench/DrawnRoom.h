#pragma once
// A game's window drawn at 1280x720 on SDL's software renderer into a plain surface (no
// display needed), by the desktop program's own painters: the room renderer and the SDL
// interface backend.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <memory>

#include <glm/vec3.hpp>

#include "app/RoomRenderer.h"
#include "app/SdlGuiBackend.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "game/life/Player.h"
#include "harness/GameHarness.h"

namespace bench {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;

// SDL and the surface for as long as it lives. Declare it before the game it draws, so that
// the game (whose interface draws with this renderer) goes first.
class SoftwareScreen {
 public:
  SoftwareScreen() {
    SDL_Init(0);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~SoftwareScreen() {
    room_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
  }
  SoftwareScreen(const SoftwareScreen&) = delete;
  SoftwareScreen& operator=(const SoftwareScreen&) = delete;

  // From now on this game's screen is the surface: its interface draws through SDL and
  // Frame paints its room.
  void Show(harness::GameHarness& game) {
    engine_ = &game.engine();
    engine_->screenWidth = kWidth;
    engine_->screenHeight = kHeight;
    engine_->SetGui(
        std::make_unique<engine::Gui>(std::make_unique<app::SdlGuiBackend>(renderer_, engine_->config().assetsDir)));
    room_ = std::make_unique<app::RoomRenderer>(renderer_);
  }

  // One frame as the window runs it: the room, then the game's frame with its interface.
  void Frame() {
    room_->Draw(*engine_);
    engine_->Frame(kFrame);
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  engine::Engine* engine_ = nullptr;
  std::unique_ptr<app::RoomRenderer> room_;
};

// The character walks to and fro between the bed and the desk, turning every 90 frames.
inline void KeepWalking(int frame) {
  if (frame % 90 != 0) return;
  if (auto* player = engine::GameObject::Find("Player"))
    if (auto* p = player->GetComponent<quillow::Player>())
      p->Go(glm::vec3(frame % 180 ? -2.5f : 2.0f, 0.97f, 0.6f), nullptr);
}

}  // namespace bench

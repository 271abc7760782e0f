#pragma once
// The game's window on SDL2: its renderer, its events turned into the engine's input, and
// pictures of what it shows.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Input.h"
#include "engine/ScreenOrientation.h"

namespace app {

class SdlWindow {
 public:
  // Opens a resizable window; nothing (and `error` says why) when there is no display.
  static std::unique_ptr<SdlWindow> Open(int width, int height, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // The drawing driver SDL chose ("opengl", "software", ...).
  const std::string& rendererName() const { return rendererName_; }
  int width() const { return width_; }
  int height() const { return height_; }

  struct Events {
    bool quit = false;
    bool minimized = false;  // the window went to the background this time
    bool restored = false;   // ... and came back
  };
  // Feeds the pointer, the wheel, the back, arrow and Enter keys and typed text to `input`;
  // follows the window's size.
  Events Pump(engine::InputState& input);
  // Typed text goes to a focused text field only.
  void SetTextInput(bool on);
  // Landscape makes the window wider than high and portrait higher than wide (the two sides
  // exchanged, kept within the screen); automatic leaves it as the player sized it. A shape is
  // taken once each time the asked one changes, so the player may resize the window after.
  void FollowShape(engine::ScreenOrientation orientation);

  // A clean frame for the room and the interface to be drawn on.
  void BeginFrame();
  void Present();
  // Writes what the frame drew so far to a PNG file.
  bool SaveScreenshot(const std::string& path, std::string& error);

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string rendererName_;
  int width_ = 0, height_ = 0;
  bool textInput_ = false;
  std::optional<engine::ScreenOrientation> shape_;
};

}  // namespace app

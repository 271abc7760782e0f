/*
 * Opens the game's window with its renderer, turns SDL events into the game's input and shows or
 * saves the finished frame. Open picks a hardware renderer when there is a real one and the
 * software renderer otherwise. A frame then runs from Pump, which drains the events and refreshes
 * the output size, through BeginFrame and the drawing to Present. The object owns SDL as a whole:
 * its destructor shuts down the libraries too, so nothing made with them may outlive it.
 */
#include "app/SdlWindow.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace app {
namespace {

// True when the renderer draws with OpenGL that is computed on the processor (Mesa's llvmpipe
// or softpipe, as under Xvfb or on a machine without a graphics driver).
bool EmulatedGraphics(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // The prefix also matches the OpenGL ES renderers. Others, such as Direct3D or Metal, have no
  // OpenGL name to ask for and count as not emulated.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).substr(0, 6) != "opengl")
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up through SDL, so the program need not link to OpenGL itself. The query needs a
  // current context, which the freshly made renderer provides.
  auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = glGetString ? glGetString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string_view gl(reinterpret_cast<const char*>(name));
  return gl.find("llvmpipe") != gl.npos || gl.find("softpipe") != gl.npos || gl.find("Software") != gl.npos;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drawing off screen, which nobody would see.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // A driver named in SDL_VIDEODRIVER was chosen on purpose, so drawing off screen is then
  // accepted.
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "DISPLAY and WAYLAND_DISPLAY are not set";
    SDL_Quit();
    return nullptr;
  }
  // From here on an early return destroys w, whose destructor undoes whatever was set up so far;
  // the return above has to call SDL_Quit itself.
  std::unique_ptr<SdlWindow> w(new SdlWindow);
  w->window_ = SDL_CreateWindow("Quillow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a graphics card SDL's own software renderer is far quicker than OpenGL emulated in
  // software, and so is a window surface in plain shared memory rather than behind a texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (w->renderer_ && EmulatedGraphics(w->renderer_)) {
    // A window can have only one renderer, so the emulated one must go before the software
    // renderer is made.
    SDL_DestroyRenderer(w->renderer_);
    w->renderer_ = nullptr;
  }
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  if (TTF_Init() != 0) {
    error = TTF_GetError();
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0) w->rendererName_ = info.name ? info.name : "";
  SDL_GetRendererOutputSize(w->renderer_, &w->width_, &w->height_);
  // SDL may start with text input switched on; it stays off until SetTextInput asks for it, so
  // that key presses do not also arrive as typed text.
  SDL_StopTextInput();
  return w;
}

SdlWindow::~SdlWindow() {
  // The renderer draws into the window and goes first, and the libraries follow. Both checks
  // matter when Open gave up halfway.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

SdlWindow::Events SdlWindow::Pump(engine::InputState& input) {
  Events events;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        events.quit = true;
        break;
      case SDL_MOUSEMOTION:
        input.MovePointer({float(e.motion.x), float(e.motion.y)});
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          // The press carries its own position, so the pointer is moved there first; otherwise it
          // could land where the last motion event left it.
          input.MovePointer({float(e.button.x), float(e.button.y)});
          input.PressPointer();
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          input.MovePointer({float(e.button.x), float(e.button.y)});
          input.ReleasePointer();
        }
        break;
      case SDL_MOUSEWHEEL: {
        // Fine wheels and touchpads report fractions of a notch in preciseY; the whole number
        // serves when that is 0. A flipped direction has its sign turned back, so -1 becomes 1.
        float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        input.TurnWheel(notches);
        break;
      }
      // A held key sends further key-down events, and these are passed on like first presses, so
      // holding Backspace keeps deleting.
      case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE:
          case SDLK_AC_BACK:
            input.PressBack();
            break;
          case SDLK_BACKSPACE:
            input.Backspace();
            break;
          case SDLK_v:
            // Ctrl+V pastes into the text field that has the focus.
            if ((e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
              // SDL hands over a copy that the caller must free, which is done once Paste has
              // returned.
              if (char* text = SDL_GetClipboardText()) {
                input.Paste(text);
                SDL_free(text);
              }
            }
            break;
          case SDLK_UP:
            input.PressKey(engine::Key::Up);
            break;
          case SDLK_DOWN:
            input.PressKey(engine::Key::Down);
            break;
          case SDLK_LEFT:
            input.PressKey(engine::Key::Left);
            break;
          case SDLK_RIGHT:
            input.PressKey(engine::Key::Right);
            break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            input.PressKey(engine::Key::Enter);
            break;
          default:
            break;
        }
        break;
      case SDL_TEXTINPUT:
        input.TypeText(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        // One call may report both flags when the window was minimised and restored between two
        // frames.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) events.minimized = true;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) events.restored = true;
        break;
      default:
        break;
    }
  }
  // Read after the queue is empty, so a resize among the events already counts for the coming
  // frame.
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  return events;
}

void SdlWindow::FollowShape(engine::ScreenOrientation orientation) {
  // Acts only when the wanted orientation changes, so a size the player drags the window to
  // afterwards is left alone.
  if (shape_ == orientation) return;
  shape_ = orientation;
  if (orientation == engine::ScreenOrientation::AutoRotation) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A square window counts as wide: it stays as it is for landscape, and for portrait the swap
  // changes nothing.
  const bool wide = w >= h;
  if (wide == (orientation == engine::ScreenOrientation::Landscape)) return;
  std::swap(w, h);
  // Within the screen it is on, keeping its proportions.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // 1280x720 turned to 720x1280 on a usable area of 1920x1040 gives 0.8125, hence 585x1040. The
    // 1.0 keeps a small window from being enlarged.
    const double fit = std::min({1.0, double(usable.w) / w, double(usable.h) / h});
    w = int(w * fit);
    h = int(h * fit);
  }
  SDL_SetWindowSize(window_, w, h);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

void SdlWindow::SetTextInput(bool on) {
  if (on == textInput_) return;
  textInput_ = on;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlWindow::BeginFrame() {
  // A dark backdrop where the room's pictures leave a gap (the loading screen has none).
  SDL_SetRenderDrawColor(renderer_, 40, 32, 30, 255);
  SDL_RenderClear(renderer_);
}

// The accelerated renderer was asked for vsync, so this may wait for the next screen refresh; the
// software renderer was made without it.
void SdlWindow::Present() { SDL_RenderPresent(renderer_); }

bool SdlWindow::SaveScreenshot(const std::string& path, std::string& error) {
  // Must run after the drawing and before Present, since the back buffer's content is not
  // dependable afterwards. The surface takes the last measured output size, which has to match
  // what is read into it.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  // Fetched before the surface is freed, so that no later SDL call can replace the message.
  // SDL_image reports through the same error text.
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace app

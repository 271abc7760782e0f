#pragma once
// Pictures kept ready at the size they are drawn. Stretching a picture with smoothing is the
// software renderer's slowest copy; while the room scrolls sideways every picture keeps its
// size on screen and only moves, so a stretched copy made once can be copied plainly on the
// next frames. A size is only kept once it has been asked for on two frames in a row, so a
// camera glide (new sizes every frame) costs no more than stretching each time.
#include <SDL.h>

#include <compare>
#include <map>
#include <utility>

namespace app {

class ScaledPictures {
 public:
  explicit ScaledPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ScaledPictures();
  ScaledPictures(const ScaledPictures&) = delete;
  ScaledPictures& operator=(const ScaledPictures&) = delete;

  // The part `src` of `picture` stretched to width x height (mirrored when `flip`), or none
  // when it is not kept (yet): the caller then stretches it itself.
  SDL_Texture* Get(SDL_Texture* picture, const SDL_Rect& src, int width, int height, bool flip);
  // Ends a frame: stretched copies not asked for on this frame are let go.
  void EndFrame();
  // Lets go of every copy of `picture` (before the picture itself is destroyed).
  void Forget(SDL_Texture* picture);

  size_t kept() const { return entries_.size(); }

 private:
  struct Key {
    SDL_Texture* picture;
    int x, y, w, h, width, height;
    bool flip;
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    SDL_Texture* scaled = nullptr;  // none while only asked for once
    long lastFrame = 0;
  };
  SDL_Texture* Make(const Key& key);
  // Destroys the entry's copy; true, so that it can stand in an erase condition.
  bool Drop(const std::pair<const Key, Entry>& entry);

  // Together the kept copies stay below this many pixels (32 MB).
  static constexpr long kPixelBudget = 8L << 20;

  SDL_Renderer* renderer_;
  std::map<Key, Entry> entries_;
  long frame_ = 1;
  long pixels_ = 0;
};

}  // namespace app

/*
 * Keeps stretched copies of pictures, keyed by source, part, size and mirroring, so that a
 * repeated request can be answered with a finished texture. Get notes the frame of each request
 * and, once one repeats, has Make render the copy. EndFrame must close each frame: it drops what
 * went unasked and advances the counter that Get compares against. Every path that erases an entry
 * goes through Drop, which keeps the pixel total true.
 */
#include "app/ScaledPictures.h"

namespace app {

ScaledPictures::~ScaledPictures() {
  for (auto& [key, entry] : entries_)
    if (entry.scaled) SDL_DestroyTexture(entry.scaled);
}

SDL_Texture* ScaledPictures::Get(SDL_Texture* picture, const SDL_Rect& src, int width, int height, bool flip) {
  if (!picture || width <= 0 || height <= 0) return nullptr;
  const Key key{picture, src.x, src.y, src.w, src.h, width, height, flip};
  auto [it, fresh] = entries_.try_emplace(key);
  Entry& entry = it->second;
  // A new entry's lastFrame is 0 and frame_ starts at 1, so without the fresh check 0 >= 0 would
  // pass for a first request. A second request within the same frame also counts as a repeat.
  const bool askedLastFrame = !fresh && entry.lastFrame >= frame_ - 1;
  entry.lastFrame = frame_;
  // Over budget the entry stays without a copy and the caller gets none; a later request tries
  // again.
  if (!entry.scaled && askedLastFrame && pixels_ + long(width) * height <= kPixelBudget) {
    entry.scaled = Make(key);
    if (entry.scaled) pixels_ += long(width) * height;
  }
  return entry.scaled;
}

SDL_Texture* ScaledPictures::Make(const Key& key) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(key.picture, &format, &access, &w, &h) != 0) return nullptr;
  SDL_Texture* scaled =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
  if (!scaled) return nullptr;
  // The picture's own pixels, see-through parts included: no tint, no blending while copying.
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(key.picture, &blend);
  SDL_GetTextureColorMod(key.picture, &r, &g, &b);
  SDL_GetTextureAlphaMod(key.picture, &a);
  // The picture is shared with other drawing, so its blend mode and tints are only borrowed here
  // and put back below, whether or not the copy succeeds.
  SDL_SetTextureBlendMode(key.picture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(key.picture, 255, 255, 255);
  SDL_SetTextureAlphaMod(key.picture, 255);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  bool ok = SDL_SetRenderTarget(renderer_, scaled) == 0;
  if (ok) {
    const SDL_Rect src{key.x, key.y, key.w, key.h};
    ok = SDL_RenderCopyEx(renderer_, key.picture, &src, nullptr, 0.0, nullptr,
                          key.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) == 0;
  }
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(key.picture, blend);
  SDL_SetTextureColorMod(key.picture, r, g, b);
  SDL_SetTextureAlphaMod(key.picture, a);
  if (!ok) {
    SDL_DestroyTexture(scaled);
    return nullptr;
  }
  // The copy blends as its source does, but the source's colour and alpha tints are not carried
  // over.
  SDL_SetTextureBlendMode(scaled, blend);
  return scaled;
}

void ScaledPictures::EndFrame() {
  // Drop stands last in the condition, so it runs only for entries that are about to be erased.
  std::erase_if(entries_, [this](const auto& entry) { return entry.second.lastFrame < frame_ && Drop(entry); });
  ++frame_;
}

void ScaledPictures::Forget(SDL_Texture* picture) {
  // Keys hold the bare pointer, so a later texture at the same address would otherwise match
  // copies of the old picture.
  std::erase_if(entries_, [this, picture](const auto& entry) { return entry.first.picture == picture && Drop(entry); });
}

bool ScaledPictures::Drop(const std::pair<const Key, Entry>& entry) {
  if (entry.second.scaled) {
    SDL_DestroyTexture(entry.second.scaled);
    pixels_ -= long(entry.first.width) * entry.first.height;
  }
  return true;
}

}  // namespace app

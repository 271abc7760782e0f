/*
 * Keeps one entry per picture name: a pending load, the decoded pixels, a working image and a
 * streaming texture. The first Get for a name starts the load; a later call picks up the bytes,
 * decodes them, and from then on the texture is repainted when the frame number changes. The
 * renderer must outlive this object, since the destructor frees textures that belong to it.
 */
#include "app/HologramPictures.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/Log.h"

namespace app {

HologramPictures::~HologramPictures() {
  for (auto& [name, entry] : entries_)
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
}

const StorePictures::Picture& HologramPictures::Get(const std::string& name, const engine::Material& material,
                                                    double time, int frame) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    Entry entry;
    entry.load = engine::AssetStore::Main().LoadAssetAsync<engine::Texture>(name);
    // Map nodes do not move when others are added, so a reference returned earlier stays valid.
    it = entries_.emplace(name, std::move(entry)).first;
  }
  Entry& entry = it->second;
  if (auto file = TakeLoadedPicture(entry.load, name, entry.picture.loading)) Decode(name, *file, entry);
  if (entry.picture.texture && entry.paintedFrame != frame) {
    entry.paintedFrame = frame;
    quillow::RenderHologram(entry.source, quillow::HologramLook::FromMaterial(material), float(time), entry.out);
    SDL_UpdateTexture(entry.picture.texture, nullptr, entry.out.pixels.data(), entry.out.width * 4);
  }
  return entry.picture;
}

void HologramPictures::Decode(const std::string& name, const std::string& bytes, Entry& entry) {
  SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), /*freesrc=*/1);
  // RGBA32 fixes the byte order in memory, so the copied rows and the texture agree on any
  // endianness.
  SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  if (!rgba) {
    engine::Log::Error("The picture " + name + " could not be decoded: " + IMG_GetError());
    return;
  }
  entry.source = quillow::RgbaImage(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Rows are copied one by one because the surface's pitch may exceed width * 4: a row of 3 pixels
  // holds 12 bytes, but the next may start further on.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(entry.source.at(0, y), static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  entry.picture.width = rgba->w;
  entry.picture.height = rgba->h;
  SDL_FreeSurface(rgba);
  entry.picture.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                            entry.picture.width, entry.picture.height);
  if (!entry.picture.texture) {
    engine::Log::Error("No texture for the hologram " + name + ": " + SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.picture.texture, SDL_ScaleModeLinear);
}

}  // namespace app

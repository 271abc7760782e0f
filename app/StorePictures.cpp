/*
 * Turns picture files into SDL textures cached by name. Get creates the entry on the first
 * request, then polls its load through TakeLoadedPicture at each call until the bytes arrive and
 * Decode can run. Nothing advances between calls, so a caller must keep asking while `loading` is
 * true. The cache owns the textures, so it must be destroyed before its renderer.
 */
#include "app/StorePictures.h"

#include <SDL_image.h>

#include "engine/Log.h"

namespace app {
namespace {

// True when every pixel of the picture covers what lies behind it.
bool Opaque(SDL_Surface* surface) {
  if (!surface->format->Amask) return true;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // A failed conversion counts as see-through, since blending still draws an opaque picture
  // correctly, only slower.
  if (!rgba) return false;
  bool opaque = true;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h && opaque; ++y) {
    // Rows lie `pitch` bytes apart, which can be more than w * 4; RGBA32 keeps alpha in the fourth
    // byte on either byte order.
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return opaque;
}

}  // namespace

std::shared_ptr<const std::string> TakeLoadedPicture(engine::AssetOperationPtr& load, const std::string& name,
                                                     bool& loading) {
  // A null load, as the reset below leaves it, means not loading and no bytes, so a finished entry
  // is never decoded or logged twice.
  loading = load && !load->isDone();
  if (!load || loading) return nullptr;
  engine::TexturePtr file = load->Result<engine::Texture>();
  std::shared_ptr<const std::string> bytes = file ? file->bytes : nullptr;
  if (!bytes) engine::Log::Warning("The picture " + name + " could not be loaded: " + load->error());
  if (engine::AssetStore::IsValid(load)) engine::AssetStore::Main().Release(load);
  load.reset();
  return bytes;
}

StorePictures::~StorePictures() {
  for (auto& [name, entry] : entries_)
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
}

const StorePictures::Picture& StorePictures::Get(const std::string& name,
                                                 const std::shared_ptr<const std::string>& bytes) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    Entry entry;
    // Bytes passed in matter only when the entry is new; for a name already present they are
    // ignored.
    if (bytes)
      Decode(name, *bytes, entry.picture);
    else
      entry.load = engine::AssetStore::Main().LoadAssetAsync<engine::Texture>(name);
    // Map nodes do not move, so a reference returned earlier stays valid while other pictures are
    // added.
    it = entries_.emplace(name, std::move(entry)).first;
  }
  Entry& entry = it->second;
  // Only the texture is kept; the file's bytes go back to the store.
  if (auto file = TakeLoadedPicture(entry.load, name, entry.picture.loading)) Decode(name, *file, entry.picture);
  return entry.picture;
}

void StorePictures::Decode(const std::string& name, const std::string& bytes, Picture& picture) {
  SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), /*freesrc=*/1);
  if (surface) picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!picture.texture) {
    engine::Log::Error("The picture " + name + " could not be decoded: " + (surface ? SDL_GetError() : IMG_GetError()));
    if (surface) SDL_FreeSurface(surface);
    return;
  }
  picture.width = surface->w;
  picture.height = surface->h;
  // A picture with no see-through pixel (the wall, the floor) is copied without blending,
  // which the software renderer does far quicker; pictures are smoothed when scaled.
  SDL_SetTextureBlendMode(picture.texture, Opaque(surface) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
  SDL_FreeSurface(surface);
}

}  // namespace app

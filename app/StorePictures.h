#pragma once
// The bundle's pictures as textures of one renderer. A picture is asked of the asset store by
// reference the first time it is wanted and decoded from its file's bytes once the load has
// answered; only the texture is kept. A picture that is not shipped or does not decode is
// said once in the log and stays without a texture.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "engine/AssetStore.h"

namespace app {

class StorePictures {
 public:
  struct Picture {
    SDL_Texture* texture = nullptr;  // none while loading, or for good after a failure
    int width = 0, height = 0;
    bool loading = false;  // the store has not answered yet
  };

  explicit StorePictures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~StorePictures();
  StorePictures(const StorePictures&) = delete;
  StorePictures& operator=(const StorePictures&) = delete;

  // The picture of `name`. A caller that already holds the file's bytes (a texture the store
  // made) passes them and the picture is decoded at once.
  const Picture& Get(const std::string& name, const std::shared_ptr<const std::string>& bytes = nullptr);

 private:
  struct Entry {
    Picture picture;
    engine::AssetOperationPtr load;  // the store's load while it runs
  };
  void Decode(const std::string& name, const std::string& bytes, Picture& picture);

  SDL_Renderer* renderer_;
  std::map<std::string, Entry> entries_;
};

// Follows a picture's load from the store: `loading` while the store has not answered; once it
// has, the load goes back to the store and its file's bytes are answered, once, for the caller
// to decode (none, and a line in the log, for a file that did not load).
std::shared_ptr<const std::string> TakeLoadedPicture(engine::AssetOperationPtr& load, const std::string& name,
                                                     bool& loading);

}  // namespace app

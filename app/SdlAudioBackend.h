#pragma once
// Sound through SDL2_mixer: one music stream and sound effects, their files from the asset
// store ("music/flat" is data/music/flat.ogg) decoded here from memory. A clip is asked of
// the store the first time it is wanted and heard once it has arrived: a sound effect asked
// for while it loads is skipped, the music starts when its file comes in if it is still the
// wanted track. A machine without a sound device plays nothing and says so once.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "engine/AssetStore.h"
#include "engine/Audio.h"

namespace app {

class SdlAudioBackend : public engine::AudioBackend {
 public:
  // Nothing when there is no sound device (the game then stays silent).
  static std::unique_ptr<SdlAudioBackend> Open(std::string assetsDir);
  ~SdlAudioBackend() override;

  void PlayMusic(const engine::AudioClip& clip, float volume) override;
  void SetMusicVolume(float volume) override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void StopMusic() override;
  void PlaySound(const engine::AudioClip& clip, float volume) override;

 private:
  // One clip's file: loading, decoded, or failed for good (decoded stays null).
  template <class Decoded>
  struct Clip {
    engine::AssetOperationPtr load;            // the running load; none once it answered
    std::shared_ptr<const std::string> bytes;  // a music stream reads its file as it plays
    Decoded* decoded = nullptr;
    bool awaited = false;  // a late start is already arranged for this music
  };

  explicit SdlAudioBackend(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
  // The clip's entry, asking the store for its file the first time.
  template <class Decoded>
  Clip<Decoded>& Find(std::map<std::string, Clip<Decoded>>& clips, const engine::AudioClip& clip);
  // Decodes a clip whose load has answered; false while it is still on its way.
  template <class Decoded>
  bool Arrived(Clip<Decoded>& clip, const std::string& name);
  void StartMusic(Mix_Music* music);

  std::string assetsDir_;
  std::map<std::string, Clip<Mix_Music>> music_;
  std::map<std::string, Clip<Mix_Chunk>> sounds_;
  std::string wantedMusic_;  // the track PlayMusic last asked for, until StopMusic
  float musicVolume_ = 1;
  bool musicPaused_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // late load answers check it
};

}  // namespace app

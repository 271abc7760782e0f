#pragma once
// Sound through SDL2_mixer: one music stream (ogg files under data/) and sound effects.
// A machine without a sound device plays nothing and says so once.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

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
  explicit SdlAudioBackend(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
  std::string PathOf(const engine::AudioClip& clip) const;

  std::string assetsDir_;
  std::map<std::string, Mix_Music*> music_;  // null: missing or unreadable
  std::map<std::string, Mix_Chunk*> sounds_;
};

}  // namespace app

#include "app/SdlAudioBackend.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>

#include "engine/Log.h"

namespace app {
namespace {

int MixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string assetsDir) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    engine::Log::Info(std::string("No sound device: the game is silent (") + SDL_GetError() + ")");
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(assetsDir)));
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltMusic();
  for (auto& [name, m] : music_)
    if (m) Mix_FreeMusic(m);
  for (auto& [name, c] : sounds_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::PathOf(const engine::AudioClip& clip) const {
  for (const char* ext : {".ogg", ".wav"}) {
    std::string path = assetsDir_ + "/" + clip.name + ext;
    if (std::filesystem::exists(path)) return path;
  }
  return {};
}

void SdlAudioBackend::PlayMusic(const engine::AudioClip& clip, float volume) {
  auto it = music_.find(clip.name);
  if (it == music_.end()) {
    std::string path = PathOf(clip);
    Mix_Music* m = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!m) engine::Log::Error("The music " + clip.name + " could not be loaded: " + (path.empty() ? "no file" : Mix_GetError()));
    it = music_.emplace(clip.name, m).first;
  }
  if (!it->second) return;
  Mix_VolumeMusic(MixVolume(volume));
  Mix_PlayMusic(it->second, -1);
}

void SdlAudioBackend::SetMusicVolume(float volume) { Mix_VolumeMusic(MixVolume(volume)); }
void SdlAudioBackend::PauseMusic() { Mix_PauseMusic(); }
void SdlAudioBackend::ResumeMusic() { Mix_ResumeMusic(); }
void SdlAudioBackend::StopMusic() { Mix_HaltMusic(); }

void SdlAudioBackend::PlaySound(const engine::AudioClip& clip, float volume) {
  auto it = sounds_.find(clip.name);
  if (it == sounds_.end()) {
    std::string path = PathOf(clip);
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!c) engine::Log::Error("The sound " + clip.name + " could not be loaded");
    it = sounds_.emplace(clip.name, c).first;
  }
  if (!it->second) return;
  Mix_VolumeChunk(it->second, MixVolume(volume));
  Mix_PlayChannel(-1, it->second, 0);
}

}  // namespace app

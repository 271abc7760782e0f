/*
 * Plays music and sound effects through SDL2_mixer from files held in memory. Find keeps one entry
 * per clip name, holding either bytes the clip brought or a running load, and Arrived moves that
 * entry on to decoded or failed, where it stays. PlayMusic and PlaySound both go through this
 * pair. Music that arrives late is started from the load's callback, which checks wantedMusic_ and
 * uses the volume and pause state set in the meantime.
 */
#include "app/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/Log.h"

namespace app {
namespace {

// Volumes out of range are clamped first: 0.5 gives 64 of the mixer's 128, and 1.5 gives 128.
int MixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// SDL reads straight from the string and makes no copy, so the bytes must outlive whatever still
// reads them.
SDL_RWops* Memory(const std::string& bytes) { return SDL_RWFromConstMem(bytes.data(), int(bytes.size())); }

Mix_Music* DecodeMusic(const std::string& bytes) { return Mix_LoadMUS_RW(Memory(bytes), /*freesrc=*/1); }
Mix_Chunk* DecodeSound(const std::string& bytes) { return Mix_LoadWAV_RW(Memory(bytes), /*freesrc=*/1); }

// Takes the answer of a finished load: the file on success, else logs why there is none.
template <class Clip>
void TakeAnswer(Clip& clip, const std::string& name) {
  if (auto loaded = clip.load->template Result<engine::AudioClip>(); loaded && loaded->bytes)
    clip.bytes = loaded->bytes;
  else
    engine::Log::Error("The sound " + name + " could not be loaded: " + clip.load->error());
  // The load is released after success and failure alike; the clip holds its own share of the
  // bytes.
  if (engine::AssetStore::IsValid(clip.load)) engine::AssetStore::Main().Release(clip.load);
  clip.load.reset();
}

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
    if (m.decoded) Mix_FreeMusic(m.decoded);
  for (auto& [name, c] : sounds_)
    if (c.decoded) Mix_FreeChunk(c.decoded);
  // The mixer closes after its music and chunks are freed, because they must not be freed once it
  // is closed.
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

template <class Decoded>
SdlAudioBackend::Clip<Decoded>& SdlAudioBackend::Find(std::map<std::string, Clip<Decoded>>& clips,
                                                      const engine::AudioClip& clip) {
  auto it = clips.find(clip.name);
  if (it != clips.end()) return it->second;
  Clip<Decoded> entry;
  // A clip the store made brings its file along; any other is asked of the store.
  if (clip.bytes)
    entry.bytes = clip.bytes;
  else
    entry.load = engine::AssetStore::Main().LoadAssetAsync<engine::AudioClip>(clip.name);
  Clip<Decoded>& made = clips.emplace(clip.name, std::move(entry)).first->second;
  if (!made.load) Arrived(made, clip.name);
  return made;
}

template <class Decoded>
bool SdlAudioBackend::Arrived(Clip<Decoded>& clip, const std::string& name) {
  constexpr bool music = std::is_same_v<Decoded, Mix_Music>;
  if (clip.load) {
    if (!clip.load->isDone()) return false;
    TakeAnswer(clip, name);
  } else if (clip.decoded || !clip.bytes) {
    // Settled earlier: decoded, or failed with neither load nor bytes left, so a broken file is
    // neither retried nor logged again.
    return true;
  }
  if (clip.bytes) {
    if constexpr (music)
      clip.decoded = DecodeMusic(*clip.bytes);
    else
      clip.decoded = DecodeSound(*clip.bytes);
    if (!clip.decoded)
      engine::Log::Error(std::string(music ? "The music " : "The sound ") + name +
                         " could not be decoded: " + Mix_GetError());
  }
  // A music stream reads its file as it plays; a sound effect is decoded whole.
  if (!music || !clip.decoded) clip.bytes.reset();
  return true;
}

void SdlAudioBackend::StartMusic(Mix_Music* music) {
  Mix_VolumeMusic(MixVolume(musicVolume_));
  Mix_PlayMusic(music, -1);
  // A pause asked for while the track was loading still holds, so the fresh start is paused at
  // once.
  if (musicPaused_) Mix_PauseMusic();
}

void SdlAudioBackend::PlayMusic(const engine::AudioClip& clip, float volume) {
  wantedMusic_ = clip.name;
  musicVolume_ = volume;
  musicPaused_ = false;
  Clip<Mix_Music>& entry = Find(music_, clip);
  if (Arrived(entry, clip.name)) {
    if (entry.decoded) StartMusic(entry.decoded);
    return;
  }
  // Still loading: whatever played before stops, and this track starts when it arrives.
  Mix_HaltMusic();
  // When the track is asked for again during the same load, the callback already arranged is
  // enough; a second would start it twice.
  if (entry.awaited) return;
  entry.awaited = true;
  std::weak_ptr<int> alive = alive_;
  entry.load->OnCompleted([this, alive, name = clip.name] {
    // alive_ dies with the backend, so once it has expired the callback must not touch this.
    if (alive.expired()) return;
    auto it = music_.find(name);
    if (it == music_.end() || !Arrived(it->second, name)) return;
    if (wantedMusic_ == name && it->second.decoded) StartMusic(it->second.decoded);
  });
}

void SdlAudioBackend::SetMusicVolume(float volume) {
  musicVolume_ = volume;
  Mix_VolumeMusic(MixVolume(volume));
}

void SdlAudioBackend::PauseMusic() {
  musicPaused_ = true;
  Mix_PauseMusic();
}

void SdlAudioBackend::ResumeMusic() {
  musicPaused_ = false;
  Mix_ResumeMusic();
}

void SdlAudioBackend::StopMusic() {
  wantedMusic_.clear();
  Mix_HaltMusic();
}

void SdlAudioBackend::PlaySound(const engine::AudioClip& clip, float volume) {
  Clip<Mix_Chunk>& entry = Find(sounds_, clip);
  if (!Arrived(entry, clip.name) || !entry.decoded) return;  // still on its way, or no sound
  // The volume belongs to the shared chunk, so it also changes copies of this sound still playing.
  // Channel -1 takes any free channel.
  Mix_VolumeChunk(entry.decoded, MixVolume(volume));
  Mix_PlayChannel(-1, entry.decoded, 0);
}

}  // namespace app

// The room's music: the track follows the room and what happens in it, and changes with a
// fade; the player can switch it off and on.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/data/MainSave.h"
#include "game/data/SettingsKeys.h"

namespace quillow {

namespace {

engine::MusicPlayer& Music() { return engine::Engine::Get().audio().music(); }

}  // namespace

// The tick's choice of track (only while the music plays).
void Cont::UpdateMusic() {
  engine::MusicPlayer& a = Music();
  if (!a.isPlaying()) return;
  if (customMusic) {
    if (a.playing() != customMusic) {
      a.clip = customMusic;
      a.Play();
      cMusic = -1;
    }
    return;
  }
  const bool calm = data.doorEvent == 0 && data.cEvent == 0 && !CheckAnimalsIsDead();
  if (calm) {
    const auto& shop = data.shop;
    bool goldToilet = shop && shop->size() > 13 && (*shop)[13].items && !(*shop)[13].items->empty() &&
                      (*(*shop)[13].items)[0].s && (*shop)[13].cUse > 0;
    if (cRoom == 0 && goldToilet && useTualet) {
      if (music.size() > 3 && cMusic != 3) StartCoroutine(SetMusic(3));
    } else if (cMusic != cRoom) {
      StartCoroutine(SetMusic(cRoom));
    }
  } else {
    int track = (data.cEvent >= 101 && data.cEvent <= 149 && music.size() > 4) ? 4 : 2;
    if (cMusic != track) StartCoroutine(SetMusic(track));
  }
}

engine::Routine Cont::SetMusic(int v) {
  cMusic = v;
  engine::Log::Info("Set Music: " + std::to_string(v));
  engine::MusicPlayer& a = Music();
  if (sceneFrames_ > 1 && a.volume() > 0) {
    while (cMusic == v && a.volume() > 0) {
      a.SetVolume(a.volume() - 5 * engine::Time::deltaTime());
      co_await engine::NextFrame();
    }
  }
  if (cMusic != v || size_t(v) >= music.size() || v < 0) co_return;
  a.clip = music[size_t(v)];
  a.Play();
  const float target = v == 0 ? 1.0f : 0.2f;
  while (cMusic == v && a.volume() < target) {
    a.SetVolume(std::min(target, a.volume() + 5 * engine::Time::deltaTime()));
    co_await engine::NextFrame();
  }
}

void Cont::Sound() {
  engine::MusicPlayer& a = Music();
  if (a.isPlaying()) {
    a.Pause();
  } else {
    int track = cMusic >= 0 && size_t(cMusic) < music.size() ? cMusic : 0;
    if (!a.clip && size_t(track) < music.size()) a.clip = music[size_t(track)];
    a.Play();
  }
  MainSave::SetInt(SettingsKey::kSound, a.isPlaying() ? 1 : 0);
}

// Start-up: music on at a first start (and remembered); otherwise as it was left.
void Cont::StartMusic() {
  if (!MainSave::HasKey(SettingsKey::kSound)) {
    Sound();
  } else if (MainSave::GetInt(SettingsKey::kSound, -1) == 1) {
    engine::MusicPlayer& a = Music();
    if (!a.clip && !music.empty()) a.clip = music[0];
    a.Play();
  }
}

}  // namespace quillow

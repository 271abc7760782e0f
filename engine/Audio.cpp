/*
 * Tracks which clip plays, at what volume and whether it is paused, and passes changes on to a
 * backend. The state lives in the player, so replacing the backend starts a playing clip again on
 * the new one.
 */
#include "engine/Audio.h"

#include <algorithm>

namespace engine {

void MusicPlayer::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  backend_->SetMusicVolume(volume_);
}

void MusicPlayer::Play() {
  if (!clip) return;
  if (paused_ && current_ == clip) {
    backend_->ResumeMusic();
  } else {
    // Play on a clip that is already playing also lands here and starts it over.
    current_ = clip;
    backend_->PlayMusic(*clip, volume_);
  }
  playing_ = true;
  paused_ = false;
}

void MusicPlayer::Pause() {
  if (!playing_) return;
  backend_->PauseMusic();
  playing_ = false;
  paused_ = true;
}

void MusicPlayer::Stop() {
  backend_->StopMusic();
  current_.reset();
  playing_ = paused_ = false;
}

// backend_ is declared before music_, so it exists when music_ takes its address.
Audio::Audio() : backend_(std::make_unique<SilentAudioBackend>()), music_(*backend_) {}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  music_.backend_ = backend_.get();
  if (music_.playing_ && music_.current_) backend_->PlayMusic(*music_.current_, music_.volume_);
}

void Audio::PlaySound(const AudioClipPtr& clip, float volume) {
  if (clip) backend_->PlaySound(*clip, volume);
}

}  // namespace engine

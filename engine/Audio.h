#pragma once
// Sound: one music player (a clip, a volume, playing or paused) and sound effects. The
// game sets what should play; a backend makes it heard (SDL2_mixer in the program, a
// silent one in tests, which still keeps the player's state exactly).
#include <memory>
#include <string>

namespace engine {

// A sound by reference ("music/flat"): the backend gets its file through the asset store.
struct AudioClip {
  std::string name;
  // The sound file (Ogg or WAVE) as the asset store read it; none for a clip made by name.
  std::shared_ptr<const std::string> bytes{};
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the clip from its beginning, looping.
  virtual void PlayMusic(const AudioClip& clip, float volume) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  virtual void StopMusic() = 0;
  virtual void PlaySound(const AudioClip& clip, float volume) = 0;
};

class SilentAudioBackend : public AudioBackend {
 public:
  void PlayMusic(const AudioClip&, float) override {}
  void SetMusicVolume(float) override {}
  void PauseMusic() override {}
  void ResumeMusic() override {}
  void StopMusic() override {}
  void PlaySound(const AudioClip&, float) override {}
};

// The one music player.
class MusicPlayer {
 public:
  explicit MusicPlayer(AudioBackend& backend) : backend_(&backend) {}

  AudioClipPtr clip;  // the clip Play starts
  float volume() const { return volume_; }
  void SetVolume(float v);
  bool isPlaying() const { return playing_; }
  // Plays `clip` from its start (or goes on after a pause of the same clip).
  void Play();
  void Pause();
  void Stop();
  // The clip being heard (none when stopped).
  const AudioClipPtr& playing() const { return current_; }

 private:
  friend class Audio;
  AudioBackend* backend_;
  AudioClipPtr current_;
  float volume_ = 1;
  bool playing_ = false;
  bool paused_ = false;
};

class Audio {
 public:
  Audio();
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  MusicPlayer& music() { return music_; }
  void PlaySound(const AudioClipPtr& clip, float volume = 1);

 private:
  std::unique_ptr<AudioBackend> backend_;
  MusicPlayer music_;
};

}  // namespace engine

#pragma once
// Animation clips by name and the named parameters the state machine of a model reads.
// The engine keeps only the data; the program's renderer poses the model from it.
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Animator : public Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Update() override;

  // Plays a clip by name, blending from the one playing over `fade` seconds (0 = at once).
  // A clip this animator does not have stops the animation and is logged.
  void Play(const std::string& clip, float fade = 0, bool once = false);
  void Stop();
  bool HasClip(const std::string& clip) const;

  // The clip playing now ("" when stopped), the one fading out, and how far the fade is.
  const std::string& playing() const { return playing_; }
  const std::string& fadingFrom() const { return fadingFrom_; }
  float fadeProgress() const { return fade_ <= 0 ? 1.0f : fadeTime_ / fade_; }
  float clipTime() const { return clipTime_; }
  bool isPlaying() const { return !playing_.empty(); }
  int plays() const { return plays_; }  // how many times a clip was started

  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  void SetBool(const std::string& name, bool v) { floats_[name] = v ? 1.0f : 0.0f; }
  void SetInteger(const std::string& name, int v) { floats_[name] = float(v); }
  float GetFloat(const std::string& name) const;
  bool GetBool(const std::string& name) const { return GetFloat(name) != 0; }
  int GetInteger(const std::string& name) const { return int(GetFloat(name)); }

  std::vector<std::string> clips;  // empty: any name is accepted

 private:
  std::string playing_;
  std::string fadingFrom_;
  float fade_ = 0;
  float fadeTime_ = 0;
  float clipTime_ = 0;
  bool once_ = false;
  int plays_ = 0;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine

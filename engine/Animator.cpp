/*
 * Keeps the clip clock, the fade clock and the named parameters of an animated model. Play sets
 * the clip names and restarts the clocks, Update moves them on by the frame time, and Stop clears
 * them. An empty playing_ means stopped, and then Update changes nothing.
 */
#include "engine/Animator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void Animator::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("clips"); it != fields.end() && it->is_array()) clips = it->get<std::vector<std::string>>();
}

void Animator::Update() {
  const float dt = Time::deltaTime();
  if (playing_.empty()) return;
  clipTime_ += dt;
  if (fade_ > 0 && fadeTime_ < fade_) {
    fadeTime_ = std::min(fade_, fadeTime_ + dt);
    if (fadeTime_ >= fade_) fadingFrom_.clear();
  }
}

bool Animator::HasClip(const std::string& clip) const {
  return clips.empty() || std::find(clips.begin(), clips.end(), clip) != clips.end();
}

void Animator::Play(const std::string& clip, float fade, bool once) {
  if (clip.empty() || !HasClip(clip)) {
    Log::Warning("Animator: no clip \"" + clip + "\"");
    Stop();
    return;
  }
  fadingFrom_ = fade > 0 ? playing_ : std::string{};
  // Starting from a stop leaves nothing to blend from, so fade_ stays 0 and fadeProgress() reports
  // 1.
  fade_ = fade > 0 && !playing_.empty() ? fade : 0;
  fadeTime_ = 0;
  playing_ = clip;
  clipTime_ = 0;
  once_ = once;
  ++plays_;
}

void Animator::Stop() {
  playing_.clear();
  fadingFrom_.clear();
  fade_ = fadeTime_ = clipTime_ = 0;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace engine

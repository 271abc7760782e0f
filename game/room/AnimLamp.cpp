/*
 * Plays a lamp's idle clip and interrupts it for taps: a Click message reaches Hit, which plays
 * the knock and starts a delayed Return, and Play then picks the idle clip afresh from the event
 * state.
 */
#include "game/room/AnimLamp.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/controller/Cont.h"

namespace quillow {

void AnimLamp::Configure(const nlohmann::json& fields) {
  engine::Component::Configure(fields);
  isFixable = fields.value("isFixable", isFixable);
}

void AnimLamp::Awake() {
  anim = gameObject()->GetComponent<engine::Animator>();
  OnMessage("Click", [this](const engine::MessageArg&) { Hit(); });
}

void AnimLamp::Start() {
  isStarted = true;
  Play();
}

void AnimLamp::OnEnable() {
  // Before Start has run there is nothing to resume; Start plays the clip itself.
  if (isStarted) Play();
}

void AnimLamp::Play() {
  if (!anim) return;
  Cont* c = Cont::use();
  const bool fixed = isFixable && c && c->data.events && c->data.events->size() > 43 && (*c->data.events)[43] == 2;
  anim->Play(fixed ? "fixlamp" : "lamp");
}

void AnimLamp::Hit() {
  ++clickCount;
  if (anim) {
    anim->Play("hitLamp", 0.5f, true);
  }
  // Each tap waits with its own count, so only the last one matches: after taps at 0 and 1 s, the
  // wait ending at 2.5 s does nothing and the one at 3.5 s resumes the clip.
  StartCoroutine(Return(clickCount));
}

// Back to its animation 2.5 s after the last tap.
engine::Routine AnimLamp::Return(int tap) {
  co_await engine::Seconds(2.5f);
  if (tap == clickCount) Play();
}

}  // namespace quillow

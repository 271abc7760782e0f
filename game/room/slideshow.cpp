/*
 * Shows the pictures of `tex` one after another in a coroutine that loops until it is made stale.
 * eventNum changes on enable and on disable, and Run stops when it no longer matches the number it
 * was started with.
 */
#include "game/room/slideshow.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "game/data/ContentReaders.h"

namespace quillow {

void slideshow::Configure(const nlohmann::json& fields) {
  engine::Component::Configure(fields);
  if (auto it = fields.find("tex"); it != fields.end() && it->is_array()) {
    tex.clear();
    for (auto& name : *it)
      if (name.is_string()) tex.push_back(TextureNamed(name.get<std::string>()));
  }
  interval = fields.value("interval", interval);
}

void slideshow::Awake() {
  if (auto* r = gameObject()->GetComponent<engine::Renderer>()) mat = r->sharedMaterial();
}

void slideshow::OnEnable() {
  ++eventNum;
  running_ = true;
  StartCoroutine(Run(eventNum));
}

void slideshow::OnDisable() {
  ++eventNum;
  running_ = false;
}

void slideshow::Play(std::vector<engine::TexturePtr> pictures, float seconds) {
  tex = std::move(pictures);
  interval = seconds;
  // Off and on gives a new generation: from 1, OnDisable makes it 2 and OnEnable 3, so Run(1)
  // ends.
  SetEnabled(false);
  SetEnabled(true);
}

void slideshow::Stop() { SetEnabled(false); }

engine::Routine slideshow::Run(int generation) {
  while (true) {
    bool shown = false;
    for (const auto& picture : tex) {
      // Checked before the picture is used, as Play may have replaced `tex` during the wait.
      if (eventNum != generation || !isActiveAndEnabled()) co_return;
      if (!picture) continue;  // a missing picture is passed over
      if (mat) mat->SetMainTexture(picture);
      shown = true;
      co_await engine::Seconds(interval);
    }
    if (eventNum != generation || !isActiveAndEnabled()) co_return;
    if (!shown) co_await engine::Seconds(interval);  // nothing to show: wait rather than spin
  }
}

}  // namespace quillow

/*
 * Drives a computer's screen and lid. Awake looks up the screen's animator and slideshow once, and
 * the other methods work with whichever of them was found. Activities hand their pictures to the
 * slideshow with their own interval, while the shop and the idle picture stop it and write a
 * single texture to the screen's material. Starting and closing combine the animations with the
 * screen's alpha.
 */
#include "game/room/PCObject.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "game/data/ContentReaders.h"
#include "game/room/HologramPreference.h"
#include "game/room/slideshow.h"

namespace quillow {

void PCObject::Configure(const nlohmann::json& fields) {
  isNotebook = fields.value("isNotebook", isNotebook);
  gameSupport = fields.value("gameSupport", gameSupport);
  screenPath_ = fields.value("screen", screenPath_);
  if (auto t = ReadTexture(fields, "defaultTexture")) _defaultTexture = t;
}

void PCObject::Awake() {
  lid_ = gameObject()->GetComponent<engine::Animator>();
  // An empty path or a missing child leaves both screen pointers null, which is why each user
  // below tests them.
  if (engine::GameObject* s = screenPath_.empty() ? nullptr : gameObject()->FindChild(screenPath_)) {
    screen = s->GetComponent<engine::Animator>();
    slideshowScreen = s->GetComponent<slideshow>();
  }
}

engine::Material* PCObject::ScreenMaterial() const {
  // The slideshow's own material comes first; the renderer's shared material serves only when
  // there is none.
  if (slideshowScreen && slideshowScreen->mat) return slideshowScreen->mat.get();
  if (!screen) return nullptr;
  auto* r = screen->gameObject()->GetComponent<engine::Renderer>();
  return r ? r->sharedMaterial().get() : nullptr;
}

void PCObject::StopSequence() {
  if (slideshowScreen) slideshowScreen->Stop();
}

void PCObject::Work(const std::vector<engine::TexturePtr>& tex) {
  if (slideshowScreen) slideshowScreen->Play(tex, kWorkInterval);
}

void PCObject::Internet(const std::vector<engine::TexturePtr>& tex) {
  if (slideshowScreen) slideshowScreen->Play(tex, kInternetInterval);
}

void PCObject::Games(const std::vector<engine::TexturePtr>& tex) {
  // A model without game support shows its idle picture instead of the sequence.
  if (!gameSupport) return ResetScreen();
  if (slideshowScreen) slideshowScreen->Play(tex, kGamesInterval);
}

void PCObject::Learning(const std::vector<engine::TexturePtr>& tex) {
  if (slideshowScreen) slideshowScreen->Play(tex, kLearningInterval);
}

void PCObject::Shop(const engine::TexturePtr& tex) {
  StopSequence();
  if (engine::Material* m = ScreenMaterial()) m->SetMainTexture(tex);
}

void PCObject::ShopObject(bool) {}

void PCObject::ResetScreen() {
  ShopObject(false);
  StopSequence();
  if (engine::Material* m = ScreenMaterial()) m->SetMainTexture(_defaultTexture);
}

void PCObject::StartPC(bool isStartGame) {
  if (screen) screen->Play("startPC", 0, true);
  // The screen lights up as "startPC" ends and goes dark as "endPC" ends; the animations
  // themselves move no colours here.
  SetScreenAlpha(1);
  StopSequence();
  // The lid opens only for a notebook that is not being started for a game.
  if (isNotebook && !isStartGame && lid_) lid_->Play("open", 0, true);
}

void PCObject::ClosePC(bool isForceClose) {
  StopSequence();
  // A forced close skips "endPC" and uses the lid's "forceClose", but still stops the sequence and
  // darkens the screen.
  if (!isForceClose && screen) screen->Play("endPC", 0, true);
  SetScreenAlpha(0);
  if (isNotebook && lid_) lid_->Play(isForceClose ? "forceClose" : "close", 0, true);
}

void PCObject::SetScreenAlpha(float alpha) {
  engine::Material* m = ScreenMaterial();
  if (!m) return;
  // The colour is read back first so that only its alpha changes.
  engine::Color c = m->GetColor("_Color");
  c.a = alpha;
  m->SetColor("_Color", c);
}

}  // namespace quillow

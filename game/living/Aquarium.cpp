/*
 * Runs the aquarium's fish and its reserves of food and cleanliness. Awake finds the scene objects
 * and registers the aquarium with the controller, then StartUp takes the time away off the saved
 * reserves or fills a fresh set. A reserve at zero leads to FishDead, which sets the dead flag at
 * once and leaves the telling to a coroutine. Look turns the reserves and that flag into dirt,
 * clips and fish positions, and RestoreData brings everything back to full.
 */
#include "game/living/Aquarium.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "game/controller/Cont.h"
#include "game/events/MainEvent.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"

namespace quillow {

namespace {

constexpr int kAquariumMood = 2;
constexpr size_t kAquariumShopGroup = 4;
constexpr float kClipLength = 4;  // seconds one swim (or one beg) of the fish lasts

}  // namespace

void Aquarium::Configure(const nlohmann::json& fields) {
  ReadField(fields, "states", states);
  ReadField(fields, "tank", tankPath_);
  ReadField(fields, "dirt", dirtPath_);
  ReadField(fields, "feed", feedPath_);
  ReadField(fields, "fish", fishPaths_);
  ReadField(fields, "surface", topY_);
  ReadField(fields, "feedSound", feedSound_);
  ReadField(fields, "cleanSound", cleanSound_);
}

void Aquarium::Awake() {
  c = Cont::use();
  obj = gameObject()->FindChild(tankPath_);
  if (!obj) obj = gameObject();
  a = obj->GetComponent<engine::Animator>();
  if (engine::GameObject* d = dirtPath_.empty() ? nullptr : gameObject()->FindChild(dirtPath_))
    dirty = d->GetComponent<engine::SpriteRenderer>();
  feed = feedPath_.empty() ? nullptr : gameObject()->FindChild(feedPath_);
  for (const std::string& path : fishPaths_)
    if (engine::GameObject* f = gameObject()->FindChild(path)) {
      // Both lists grow together, so index k means the same fish in each; a path that isn't found
      // is skipped in both.
      fish.push_back(f);
      fishHome_.push_back(f->transform.localPosition);
    }
  cPlusStates.assign(states.size(), 0);
  if (c) c->aquarium = this;
  // A separate tank starts hidden; when this object serves as its own tank it stays active.
  if (obj != gameObject()) obj->SetActive(false);
}

void Aquarium::OnDestroy() {
  // Clears the controller's pointer only if it still points here, so another aquarium registered
  // since then is kept.
  if (c && c->aquarium == this) c->aquarium = nullptr;
}

// The saved list is created empty on first use, which StartUp recognises by its size and fills.
std::vector<double>& Aquarium::Data() {
  if (!c->data.aquaData) c->data.aquaData.emplace();
  return *c->data.aquaData;
}

bool Aquarium::Exists() const { return Bought(kAquariumShopGroup); }

bool Aquarium::InRoom() const { return Standing(kAquariumShopGroup); }

void Aquarium::StartUp(double secondsAway) {
  started = true;
  std::vector<double>& d = Data();
  if (d.size() < states.size()) {
    RestoreData();
    return;
  }
  // This pass must come before the drain: a reserve already at zero means an old death, shown
  // without message or mood loss.
  for (size_t i = 0; i < states.size(); ++i)
    if (d[i] <= 0) {
      d[i] = 0;
      FishDead(false);
      return;
    }
  bool died = false;
  for (size_t i = 0; i < states.size(); ++i) {
    // With a drain of 0.001 a second, an hour away takes 3.6 units. The cap keeps the result from
    // exceeding the limit.
    d[i] = std::min(d[i] - double(states[i].coof) * secondsAway, Limit());
    if (d[i] <= 0) {
      d[i] = 0;
      died = true;
    }
  }
  // Called once after the loop, so two reserves running out together still cost mood only once.
  if (died) FishDead(true);
}

void Aquarium::RestoreData() {
  std::vector<double>& d = Data();
  d.assign(states.size(), Limit());
  std::fill(cPlusStates.begin(), cPlusStates.end(), 0);
  dead = false;
  if (a) a->Play("Aquarium", 0, true);
  engine::Log::Info("The aquarium is full and its fish swim");
}

void Aquarium::FishDead(bool start) {
  dead = true;
  StartCoroutine(FishDeadRoutine(start));
}

engine::Routine Aquarium::FishDeadRoutine(bool start) {
  engine::Log::Info(std::string("The fish are dead") + (start ? "" : " (they died before)"));
  // While the aquarium is put away nothing is told or charged; the dead flag remains, and Look
  // shows the clip once it stands again.
  if (!InRoom()) co_return;
  if (!start) {
    if (a) a->Play("FishDead");
    co_return;
  }
  c->StopAction();
  co_await engine::NextFrame();
  if (a) a->Play("FishDead", 1);
  // The 50 in the message below is written separately and has to match this loss.
  if (c->player) c->player->PlusStateFromCurrent(-50, kAquariumMood);
  c->ShowMessage(T(230), T(484) + "\n" + FormatText(T(485), {"50"}));
  c->SetMessageAnswers(
      {c->MessageAnswer("", 486, "AquaRestoreConfirm", 0), c->MessageAnswer("", 61, "AquaRemoveYes", 0)}, true, 5, true,
      true);
}

void Aquarium::PlaySound(bool cleaning) { PlayEffect(cleaning ? cleanSound_ : feedSound_); }

// The looks of the moment: the dirt on the glass, the falling food, and the fish swimming,
// begging for food when a reserve runs low, or floating dead.
void Aquarium::Look(float dt) {
  if (!InRoom()) {
    if (dirty) dirty->color.a = 0;
    return;
  }
  const std::vector<double>& d = Data();
  const double clean = d.size() > size_t(kClean) ? d[kClean] : Limit();
  // Full cleanliness gives alpha 0, half gives 0.375 and none gives 0.75, so the glass never turns
  // fully opaque.
  if (dirty) dirty->color.a = float((1 - clean / Limit()) * 0.75);
  if (feed) {
    const bool falling = c->data.aquaTime > 0;
    if (feed->activeSelf() != falling) feed->SetActive(falling);
  }
  if (dead && a && a->playing() != "FishDead") a->Play("FishDead");  // died while put away
  if (!dead && a && (!a->isPlaying() || a->clipTime() >= kClipLength)) {
    // The clip is chosen anew when the last one ends or reaches its length. At 24 percent the
    // range is 0 to 4, about one chance in four to beg; at 5 percent it is 0 to 2, about one in
    // two.
    const int percent = c->Percent(c->FishLastTime());
    const float r = engine::Engine::Get().random().Range(0.0f, float(std::ceil(percent / 10.0) + 1));
    a->Play(percent <= 24 && r < 1 ? "FishHungry" : "Aquarium", 0, true);
  }
  // The fish swim to and fro, crowd at the top when they beg, and float belly up when dead.
  swim_ += dead ? 0 : dt;
  const bool hungry = !dead && a && a->playing() == "FishHungry";
  for (size_t k = 0; k < fish.size(); ++k) {
    engine::Transform& t = fish[k]->transform;
    // Each fish has its own pace and offset, so they don't move in step. Dead fish stop because
    // swim_ no longer grows.
    const float phase = swim_ * (0.6f + 0.15f * float(k)) + float(k) * 2.1f;
    t.localPosition.x = fishHome_[k].x + 0.14f * std::sin(phase);
    t.localPosition.y = dead || hungry ? topY_ : fishHome_[k].y + 0.03f * std::sin(phase * 1.7f);
    // The cosine has the sign of the sideways speed, so the fish faces where it swims; abs keeps
    // the flip from building up over frames.
    t.localScale.x = std::abs(t.localScale.x) * (std::cos(phase) >= 0 ? 1.0f : -1.0f);
    t.localScale.y = std::abs(t.localScale.y) * (dead ? -1.0f : 1.0f);
  }
}

}  // namespace quillow

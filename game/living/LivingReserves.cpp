/*
 * Runs the reserves of a living thing down in real time and tops them up. Update leads each frame:
 * it waits for a loaded game, calls StartUp once when the thing appears, then drains, shows and
 * repaints it through the hooks a derived class fills in. PlusStates and ForcePlusStates share
 * cPlusStates, the signed count of units still owed, so an addition can be spread over frames or
 * finished at once.
 */
#include "game/living/LivingReserves.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/content/SaveConditions.h"
#include "game/controller/Cont.h"
#include "game/data/ContentRecords.h"
#include "game/data/MainSave.h"
#include "game/data/SettingsKeys.h"
#include "game/life/TimeCont.h"

namespace quillow {

// A sound of the room's living things, heard while the game's sound is on.
void PlayEffect(const std::string& name) {
  if (name.empty() || MainSave::GetInt(SettingsKey::kSound, 1) != 1) return;
  engine::Engine::Get().audio().PlaySound(std::make_shared<engine::AudioClip>(engine::AudioClip{name}));
}

void LivingReserves::Update() {
  Cont* cont = Cont::use();
  if (!cont || !cont->loaded) return;
  c = cont;
  const float dt = engine::Time::deltaTime();
  // The time away counts only for a thing that was there as the game started.
  const bool firstFrame = !startSeen_;
  // Set before the test for existence, so a thing that comes later in the session starts with 0
  // seconds away.
  startSeen_ = true;
  if (!Exists()) {
    Show(false);
    started = false;
    return;
  }
  if (!started) StartUp(firstFrame && c->timeCont ? c->timeCont->diffInSeconds : 0);
  if (!dead) Drain(dt);
  Show(InRoom());
  Look(dt);
}

void LivingReserves::Drain(double dt) {
  std::vector<double>& d = Data();
  if (d.size() < states.size()) return;
  for (size_t i = 0; i < states.size(); ++i) {
    // A reserve already at 0 is passed over, so Die is reached on the step that empties it and not
    // again on later frames.
    if (d[i] <= 0) continue;
    d[i] = std::clamp(d[i] - dt * double(states[i].coof), 0.0, Full(i));
    if (Vital(i) && d[i] <= 0 && !dead) Die();
  }
}

double LivingReserves::Limit() const { return c ? c->CurrentDiff().limit : 100; }

double LivingReserves::Full(size_t) const { return Limit(); }

double LivingReserves::Unit(size_t) const { return c->Percent(); }

bool LivingReserves::Bought(size_t group) const {
  const ShopSave* g = c ? save::ShopGroup(c->data, int(group)) : nullptr;
  return g && save::ItemOwned(*g, 0);
}

bool LivingReserves::Standing(size_t group) const { return Bought(group) && (*c->data.shop)[group].cUse == 0; }

void LivingReserves::Show(bool v) {
  if (obj && obj != gameObject() && obj->activeSelf() != v) obj->SetActive(v);
}

void LivingReserves::PlusStates(int s, int n) {
  if (s < 0 || size_t(s) >= states.size()) return;
  StartCoroutine(PlusStatesRoutine(s, n));
}

engine::Routine LivingReserves::PlusStatesRoutine(int s, int n) {
  const size_t i = size_t(s);
  co_await engine::NextFrame();
  cPlusStates[i] = n;
  const int steps = std::abs(n);
  for (int k = 0; k < steps; ++k) {
    // ForcePlusStates sets the count to 0 once it has paid the rest; without this exit those units
    // would be added twice. Of 10 units with 4 already added, it pays 6 and the routine ends here.
    if (cPlusStates[i] == 0) co_return;  // added at once meanwhile
    std::vector<double>& d = Data();
    if (i >= d.size()) co_return;
    d[i] = std::clamp(d[i] + (n > 0 ? Unit(i) : -Unit(i)), 0.0, Full(i));
    cPlusStates[i] += n > 0 ? -1 : 1;
    if (k + 1 < steps) co_await engine::NextFrame();
  }
}

void LivingReserves::ForcePlusStates() {
  std::vector<double>& d = Data();
  for (size_t i = 0; i < cPlusStates.size() && i < d.size(); ++i) {
    if (cPlusStates[i] == 0) continue;
    d[i] = std::clamp(d[i] + cPlusStates[i] * Unit(i), 0.0, Full(i));
    cPlusStates[i] = 0;
  }
}

}  // namespace quillow

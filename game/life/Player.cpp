/*
 * Keeps the rates at which the needs change and pays animated changes into the saved need values.
 * The rates sit in states, filled by Configure, and Awake sizes cPlusStates from them, so
 * Configure has to come first. PlusStates starts a coroutine that adds its amount to cPlusStates
 * and moves the save one percent a frame, while ForcePlusStates pays out whatever is left there in
 * one go.
 */
#include "game/life/Player.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/data/ContentReaders.h"
#include "game/data/ContentRecords.h"
#include "game/economy/DoubleCoin.h"
#include "game/living/Plant.h"

namespace quillow {

void from_json(const nlohmann::json& j, State& s) {
  ReadNamed(j, s);
  s.speedCoof = j.value("speedCoof", 5.0f);
  s.coof = j.value("coof", 1.0f);
  s.tex = ReadTexture(j, "tex");
}

void Player::Configure(const nlohmann::json& fields) {
  ReadField(fields, "states", states);
  ReadField(fields, "chairCoofs", chairCoofs);
  ConfigureActions(fields);
}

void Player::Awake() {
  cPlusStates.assign(states.size(), 0);
  _doubleCoin = gameObject()->GetComponent<DoubleCoin>();
  AwakeActions();
}

// The order decides: the rate of 100 wins over the pillowless 0, so a door event drains mood even
// from a sleeper. i must be a valid index of states.
float Player::CalculateStates(int i) const {
  if (X100Calmless(i, false)) return 100;
  if (IsSleepWithoutPillows(i)) return 0;
  return states[size_t(i)].coof;
}

// Concerns need 2 alone. The door event is tested before the flag, so ignoreOnlyGame skips just
// the room and dead pet tests.
bool Player::X100Calmless(int v, bool ignoreOnlyGame) const {
  if (v != 2) return false;
  Cont* c = Cont::use();
  if (c->data.doorEvent > 0) return true;
  if (ignoreOnlyGame) return false;
  // A pet lying dead in the room upsets the character too.
  return c->cRoom == 1 || c->CheckAnimalsIsDead();
}

bool Player::IsSleepWithoutPillows(int v) const { return v == 2 && cAction2 == 3 && states[2].coof > 0; }

bool Player::AquaFeedStat(int v) const {
  const GameData& d = Cont::use()->data;
  if (v != 2 || cAction != 2 || d.aquaTime <= 0 || states[2].coof <= 0) return false;
  if (!d.shop || d.shop->size() <= 4) return false;
  const ShopSave& aquarium = (*d.shop)[4];
  bool owned = aquarium.items && !aquarium.items->empty() && (*aquarium.items)[0].s;
  return owned && aquarium.cUse != 1;
}

bool Player::AnimalX2() const {
  if (animal < 1) return false;
  const GameData& d = Cont::use()->data;
  return d.a && size_t(animal) <= d.a->size() && (*d.a)[size_t(animal - 1)].sp > 0;
}

void Player::PlusStates(int s, int n) {
  if (s < 0 || size_t(s) >= cPlusStates.size()) {
    engine::Log::Warning("PlusStates: no need " + std::to_string(s));
    return;
  }
  StartCoroutine(PlusStatesRoutine(s, n));
}

// Several changes of one need may run at once. They share the pending amount, and every
// one of them steps only in the direction of the total: a change against it waits for
// the next ForcePlusStates.
engine::Routine Player::PlusStatesRoutine(int s, int n) {
  // A living plant in the room softens every loss of mood.
  if (s == 2 && n < 0)
    if (Cont* c = Cont::use(); c && c->plant) n = int(float(n) * c->plant->Coeficient());
  engine::Log::Info("PlusStates: " + std::to_string(s) + ", " + std::to_string(n));
  const size_t i = size_t(s);
  // Added before the first wait, so that changes started in the same frame see their common total
  // when they choose a direction.
  cPlusStates[i] += n;
  co_await engine::NextFrame();
  const bool rising = cPlusStates[i] > 0;
  // A change against the total gets a negative count and takes no step. With +20 and -5 the total
  // is 15: the first takes 20 steps, the second none, and -5 stays pending.
  const int steps = rising ? n : -n;
  for (int k = 0; k < steps; ++k) {
    Cont* c = Cont::use();
    if (!c || !c->data.states || i >= c->data.states->size()) co_return;
    (*c->data.states)[i] += rising ? c->Percent() : -c->Percent();
    cPlusStates[i] += rising ? -1 : 1;
    if (k + 1 < steps) co_await engine::NextFrame();
  }
}

void Player::PlusStateFromCurrent(float v, int s) {
  Cont* c = Cont::use();
  if (!c || !c->data.states || s < 0 || size_t(s) >= c->data.states->size() || size_t(s) >= cPlusStates.size()) return;
  const double now = (*c->data.states)[size_t(s)] + cPlusStates[size_t(s)] * c->Percent();
  // The cast drops the fraction: if the need stands at 45 percent, v = 10 gives 4.5 and so a
  // change of 4.
  const int n = int(v / 100.0f * float(c->Percent(now)));
  PlusStates(s, n);
}

void Player::ForcePlusStates() {
  GameData& d = Cont::use()->data;
  if (!d.states) return;
  double percent = Cont::use()->Percent();
  for (size_t i = 0; i < cPlusStates.size() && i < d.states->size(); ++i) {
    if (cPlusStates[i] == 0) continue;
    (*d.states)[i] += cPlusStates[i] * percent;
    cPlusStates[i] = 0;
  }
}

}  // namespace quillow

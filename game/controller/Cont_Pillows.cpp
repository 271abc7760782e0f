// The pillows on the bed: their comfort levels, which grow while the character sleeps on
// them, the one in use and the spare ones beside it, the delivered pillow carried to bed,
// and the pillow turned over to its other side.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/controller/Cont.h"
#include "game/data/ContentRecords.h"
#include "game/economy/PC.h"
#include "game/events/EventsCont.h"
#include "game/life/Player.h"
#include "game/living/Tulpa.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

using engine::GameObject;
using engine::Log;

namespace {

// Keeps the pillow in use, its side and its comfort level in step with the objects on and beside
// the bed. Lists of pillows count from 0, but cUse and the companion's pillowNum count from 1 and
// use 0 for none, so a conversion by one is needed wherever they meet. A choice goes from
// PillowSet, which may ask first, to PillowApply, which stores it, and on to PillowReset, which
// redraws the bed from the save. A delivered pillow takes GetPillow and PutCarriedPillow instead,
// and turning over goes from PillowRotate to PillowTurn.
constexpr int kPillows = 0;           // the shop's pillow category
constexpr double kTurnAfter = 86400;  // seconds of sleep before a pillow may be turned over
constexpr int kJealousGood = 121, kJealousBad = 122;

engine::SpriteRenderer* SpriteRendererAt(const std::string& path) {
  GameObject* o = path.empty() ? nullptr : GameObject::FindByPath(path);
  return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void Show(const std::string& path, bool on) {
  if (GameObject* o = path.empty() ? nullptr : GameObject::FindByPath(path)) o->SetActive(on);
}

// An event outside the saved list counts as 0, the same as one that has not happened.
int EventState(const GameData& d, int n) {
  return d.events && n >= 0 && size_t(n) < d.events->size() ? (*d.events)[size_t(n)] : 0;
}

void StartStoryEvent(int n) {
  if (EventsCont* e = EventsCont::use(); e && size_t(n) < e->eventsBase.events.size()) e->StartEvent(n);
}

// The %g format drops needless zeros, so 1.5 stays "1.5" and 2.0 becomes "2".
std::string PillowNumber(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}

}  // namespace

void Cont::ConfigurePillows(const nlohmann::json& fields) {
  ReadField(fields, "pillowsSet", pillowsSet);
  ReadField(fields, "pillows", pillows);
  ReadField(fields, "pillowArm", pillowArm);
  ReadField(fields, "pillowGroup", pillowGroup);
  // Both depths are needed, x for the front side up and y for the back, so an array of another
  // length is ignored and the old pair stays.
  if (auto it = fields.find("pillowTurnZ"); it != fields.end() && it->is_array() && it->size() == 2)
    pillowTurnZ = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  if (auto it = fields.find("tulpaSound"); it != fields.end() && it->is_string())
    tulpaSound = std::make_shared<engine::AudioClip>(engine::AudioClip{it->get<std::string>()});
}

void Cont::RegisterPillowMessages() {
  OnMessage("PillowApply", [this](const engine::MessageArg& a) { PillowApply(a.AsInt()); });
  OnMessage("GetPillow", [this](const engine::MessageArg& a) { GetPillow(a.AsInt()); });
  OnMessage("PillowRotate", [this](const engine::MessageArg&) { PillowRotate(); });
  OnMessage("PillowRemove", [this](const engine::MessageArg&) { PillowRemove(); });
  // A message without an argument means on, and emptiness is tested first so that AsInt is not
  // asked for a value that is not there.
  OnMessage("TulpaSound", [this](const engine::MessageArg& a) { TulpaSound(a.empty() || a.AsInt() != 0); });
}

// ---------------------------------------------------------------------------------------
// Comfort levels

int Cont::GetPillowCoof(int v) const {
  // Here v counts from 1, as cUse does, so its sleeping time is at v - 1. Zero or a number past
  // the list gives level 0.
  if (v <= 0 || !data.pillowTimer || size_t(v) > data.pillowTimer->size()) return 0;
  const double slept = (*data.pillowTimer)[size_t(v - 1)];
  int level = 0;
  // The last threshold reached wins, which relies on pillowCoof rising by x. With thresholds 0,
  // 100 and 500, a pillow slept on for 300 gets level 1.
  for (size_t i = 0; i < pillowCoof.size(); ++i)
    if (double(pillowCoof[i].x) <= slept) level = int(i);
  return level;
}

int Cont::GetPillowCoof() const {
  return data.shop && !data.shop->empty() ? GetPillowCoof((*data.shop)[kPillows].cUse) : 0;
}

// The shop's entry comes first because it can be translated; the name in pillowsSet serves only
// when the shop has no such entry.
std::string Cont::PillowName(int v) const {
  if (v <= 0) return {};
  if (pc && !pc->item.empty() && size_t(v - 1) < pc->item[kPillows].item.size()) {
    const auto& item = pc->item[kPillows].item[size_t(v - 1)];
    return item.nameNum != 0 ? Localization::GetText(item.nameNum) : item.name;
  }
  return size_t(v - 1) < pillowsSet.size() ? pillowsSet[size_t(v - 1)].name : std::string{};
}

// Announces the level held in data.pCoof without working it out, so that field has to be up to
// date before the call.
void Cont::PillowUpgrade() {
  const int used = data.shop && !data.shop->empty() ? (*data.shop)[kPillows].cUse : 0;
  if (used <= 0 || size_t(data.pCoof) >= pillowCoof.size()) return;
  const std::string title = PillowName(used);
  const std::string body =
      FormatText(Localization::GetText(444), {PillowNumber(pillowCoof[size_t(data.pCoof)].y)}) + PillowNextUpgrade();
  ShowMessageInOrder(title, body);
}

std::string Cont::PillowNextUpgrade() const {
  const int used = data.shop && !data.shop->empty() ? (*data.shop)[kPillows].cUse : 0;
  const size_t next = size_t(data.pCoof) + 1;
  if (used <= 0 || next >= pillowCoof.size() || !data.pillowTimer || size_t(used) > data.pillowTimer->size()) return {};
  // The extra second keeps the wait above zero when the sleep exactly equals the threshold. With a
  // threshold of 3600 and 3000 slept, 601 seconds are shown.
  const double left = double(pillowCoof[next].x) - (*data.pillowTimer)[size_t(used - 1)] + 1;
  Localization* loc = Localization::use();
  return nl + FormatText(Localization::GetText(445), {PillowNumber(pillowCoof[next].y)}) + Localization::Space() +
         (loc ? loc->TextTimer(float(left), true, true) : std::to_string(int(left)));
}

// ---------------------------------------------------------------------------------------
// The pillow on the bed

void Cont::PillowSet(int v) {
  if (!data.shop || data.shop->empty() || v < 0) return;
  const auto& owned = (*data.shop)[kPillows].items;
  // Only a pillow the character owns goes on the bed.
  if (!owned || size_t(v) >= owned->size() || !(*owned)[size_t(v)].s) return;
  if (cSI.Open()) ItemsReset();
  CloseAllClickObjects();
  const TulpaSettings& t = TulpaState();
  const bool storyDone = EventState(data, kJealousGood) != 0 || EventState(data, kJealousBad) != 0;
  // The question is asked only if a companion belongs to another pillow, has got past stage 0, is
  // not yet jealous and neither jealousy event has happened. Since pillowNum counts from 1,
  // companion pillow 3 and v = 2 are the same pillow and need no question.
  if (t.type != 0 && t.pillowNum != v + 1 && t.jealousy == 0 && t.stage != 0 && !storyDone) {
    // The companion is asked first: its pillow is about to leave the bed.
    ShowMessage(1012, 1111);
    // Yes sends the same v to PillowApply, which does not ask again; no leaves the save and the
    // bed untouched.
    SetMessageAnswers({MessageAnswer({}, 133, "PillowApply", v), MessageAnswer({}, 134, "ResetText", 0)}, false);
    TulpaSound(true);
    return;
  }
  PillowApply(v);
}

void Cont::PillowApply(int v) {
  if (!data.shop || data.shop->empty() || v < 0) return;
  SetCUseItem(v + 1, kPillows);
  TulpaSettings& t = TulpaState();
  // Runs only when the companion belongs to a different pillow. The jealousy event is started
  // once, since setting jealousy to 1 rules out both a second event and the question in PillowSet.
  if (t.pillowNum != 0 && t.pillowNum != v + 1) {
    auto* tulpa = engine::Engine::Get().FindObjectOfType<quillow::Tulpa>();
    if (tulpa) tulpa->ApplyJealousy();
    CloseMessage();
    const bool storyDone = EventState(data, kJealousGood) != 0 || EventState(data, kJealousBad) != 0;
    if (t.jealousy == 0 && !storyDone) {
      // If no companion object is found in the scene, the bad event is chosen.
      StartStoryEvent(tulpa && tulpa->TulpaType() == int(PillowType::Good) ? kJealousGood : kJealousBad);
      t.jealousy = 1;
    }
  }
  StartCoroutine(Sync(0));
  // A newly chosen pillow lies front side up. This has to be cleared before PillowReset, which
  // draws the side from it.
  data.pillowBack = false;
  PillowReset();
}

// Place 0 is the bed and the rest are spare places. With three pillows owned and the second in
// use, the first goes to place 1 and the third to place 2.
void Cont::PillowReset() {
  const int used = data.shop && !data.shop->empty() ? (*data.shop)[kPillows].cUse : 0;
  bool any = used > 0;
  if (!pillows.empty()) {
    Show(pillows[0], used > 0);
    if (used > 0) PillowTex(data.pillowBack);
  }
  // The other owned pillows lie beside the bed, in the shop's order, while places last.
  size_t spare = 1;
  // One branch is a temporary, so owned refers to a copy of items that lives until the method
  // ends. The operand of decltype is not evaluated, so a missing shop is not touched.
  const auto& owned =
      data.shop && !data.shop->empty() ? (*data.shop)[kPillows].items : decltype((*data.shop)[0].items){};
  if (owned)
    for (size_t i = 0; i < owned->size() && spare < pillows.size(); ++i) {
      if (!(*owned)[i].s || int(i) + 1 == used) continue;
      Show(pillows[spare], true);
      if (auto* s = SpriteRendererAt(pillows[spare]); s && i < pillowsSet.size()) s->sprite = pillowsSet[i].Texture(0);
      ++spare;
      any = true;
    }
  // Places left over are hidden, otherwise a pillow shown there by an earlier call would remain.
  for (; spare < pillows.size(); ++spare) Show(pillows[spare], false);
  Show(pillowGroup, any);
  if (syncManager) syncManager->AfterResetObject();
}

// The side is stored even when there is no pillow to draw, because the assignment comes before the
// checks.
void Cont::PillowTex(bool v) {
  const int used = data.shop && !data.shop->empty() ? (*data.shop)[kPillows].cUse : 0;
  data.pillowBack = v;
  if (used <= 0 || size_t(used) > pillowsSet.size() || pillows.empty()) return;
  if (auto* s = SpriteRendererAt(pillows[0])) s->sprite = pillowsSet[size_t(used - 1)].Texture(v ? 1 : 0);
}

// The pillow counts as in use from this moment, but the bed is not redrawn until PutCarriedPillow.
// Until then the arm holding the pillow is shown in place of the player's own arms.
void Cont::GetPillow(int v) {
  if (v < 0 || size_t(v) >= pillowsSet.size()) return;
  SetCUseItem(v + 1, kPillows);
  if (auto* s = SpriteRendererAt(pillowArm)) s->sprite = pillowsSet[size_t(v)].Texture(0);
  Show(pillowArm, true);
  if (player)
    for (GameObject* arm : player->arm) arm->SetActive(false);
  pillowCarried = true;
}

void Cont::PutCarriedPillow() {
  // The flag lets this be called when nothing is carried, and makes a second call do nothing.
  if (!pillowCarried) return;
  pillowCarried = false;
  data.pillowBack = false;
  PillowReset();
  Show(pillowArm, false);
  if (player)
    for (GameObject* arm : player->arm) arm->SetActive(true);
}

// With cUse at 0 the pillow is no longer skipped as the one in use, so PillowReset lays it among
// the spare ones if a place is free.
void Cont::PillowRemove() {
  SetCUseItem(0, kPillows);
  PillowReset();
}

void Cont::PillowRotate() {
  const int used = data.shop && !data.shop->empty() ? (*data.shop)[kPillows].cUse : 0;
  if (used <= 0 || !data.pillowTimer || size_t(used) > data.pillowTimer->size()) return;
  const double slept = (*data.pillowTimer)[size_t(used - 1)];
  // Only the turn to the back has to be earned; turning to the front again is always allowed.
  // After 80000 seconds of sleep the message shows 6400 still missing, and exactly 86400 is not
  // yet enough.
  if (!data.pillowBack && slept <= kTurnAfter) {
    Localization* loc = Localization::use();
    const float missing = float(kTurnAfter - slept);
    ShowError(Localization::GetText(104) + Localization::Space() +
              (loc ? loc->TextTimer(missing, true, true) : std::to_string(int(missing))));
    return;
  }
  StartCoroutine(PillowTurn());
}

engine::Routine Cont::PillowTurn() {
  GameObject* pillow = pillows.empty() ? nullptr : GameObject::FindByPath(pillows[0]);
  // Fixed once at the start, because PillowTex changes data.pillowBack partway through the turn.
  const bool toBack = !data.pillowBack;
  // The companion of this pillow turns with it, into the look of the new side.
  TulpaSettings& t = TulpaState();
  // Read without a check, since PillowRotate has already made sure that the shop exists and a
  // pillow is in use.
  const int used = (*data.shop)[kPillows].cUse;
  if (t.pillowNum == used && size_t(used) <= pillowsSet.size()) {
    t.isBack = toBack;
    const PillowSettings& p = pillowsSet[size_t(used - 1)];
    // A pillow without a look for its back keeps the front one; if that is missing too, the
    // companion is not turned.
    const auto& preset = toBack && p.hologramPreferenceBack ? p.hologramPreferenceBack : p.hologramPreference;
    if (auto* tulpa = engine::Engine::Get().FindObjectOfType<quillow::Tulpa>(); tulpa && preset)
      tulpa->StartCoroutine(
          tulpa->TulpaRotate(preset->customMainTexture ? nullptr : p.Texture(toBack ? 1 : 0), *preset));
  }
  // The pillow lifts, flips over and lies down on its other side.
  const float fromZ = pillow ? pillow->transform.localPosition.z : 0;
  const float toZ = toBack ? pillowTurnZ.y : pillowTurnZ.x;
  const glm::quat fromR = pillow ? pillow->transform.localRotation : glm::quat{1, 0, 0, 0};
  // Serves only to convert the angles into a quaternion for slerp and is not part of the scene.
  engine::Transform flipped;
  flipped.SetLocalEulerAngles({0, 0, toBack ? 180.0f : 0.0f});
  bool textured = false;
  for (float elapsed = 0; elapsed < 0.5f;) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    // Capped at 1 so that a long last frame does not overshoot: at 0.52 seconds k is 1 and the
    // pillow lands exactly on toZ.
    const float k = std::min(elapsed / 0.5f, 1.0f);
    if (pillow) {
      pillow->transform.localPosition.z = fromZ + (toZ - fromZ) * k;
      pillow->transform.localRotation = glm::slerp(fromR, flipped.localRotation, k);
    }
    // The picture changes once, at about 0.15 of the movement. PillowTex stores the new side
    // before Sync starts.
    if (!textured && elapsed >= 0.075f) {
      PillowTex(toBack);
      textured = true;
      StartCoroutine(Sync(0));
    }
  }
  if (!textured) PillowTex(toBack);
  // The texture alone shows which side is up, so the pillow rests unrotated; only its depth stays
  // changed.
  if (pillow) pillow->transform.localRotation = glm::quat{1, 0, 0, 0};
}

// ---------------------------------------------------------------------------------------
// The start

void Cont::RestorePillows() {
  if (!data.shop || data.shop->empty()) return;
  ShopSave& group = (*data.shop)[kPillows];
  const int used = group.cUse;
  // A pillow has to be in both lists to be usable. With 5 items saved and 4 known here, cUse 4 is
  // kept and cUse 5 is reset to 0. Passing this test also proves that items exists for the check
  // below.
  const size_t known = std::min(group.items ? group.items->size() : 0, pillowsSet.size());
  if (used > 0 && size_t(used) > known) {
    Log::Warning("The pillow in use is not in the list: " + std::to_string(used));
    group.cUse = 0;
  } else if (used > 0 && !(*group.items)[size_t(used - 1)].s) {
    group.cUse = 0;
  }
  // Comes after the corrections so that the bed is drawn from a valid cUse.
  PillowReset();
}

}  // namespace quillow

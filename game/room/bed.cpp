/*
 * Turns the bed's sleep entry into sleep in two stages: SleepAction sends the character to the bed
 * and sets sleepChosen_, and the arrival message uses that flag up and starts Answer, which
 * rebuilds sleepText and calls Player::Sleep a frame later. A character already in the bed pose
 * goes straight to Answer. The pillow in use, read from the first shop entry of the game data,
 * decides the text, the dialog offer and the panel's height.
 */
#include "game/room/bed.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "game/controller/Cont.h"
#include "game/events/EventsCont.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

namespace {
constexpr int kBedPose = 3;

// cUse counts from 1, and 0 means no pillow is in use; a missing or empty shop list gives the same
// answer.
bool BedPillowInUse(const GameData& d) { return d.shop && !d.shop->empty() && (*d.shop)[0].cUse > 0; }
}  // namespace

void bed::Awake() {
  OnMessage("Sleep", [this](const engine::MessageArg&) { SleepAction(); });
  OnMessage("ActivateTulpaDialog", [this](const engine::MessageArg&) { ActivateTulpaDialog(); });
  // The pillow's own entries are the controller's.
  OnMessage("PillowRotate", [](const engine::MessageArg&) {
    if (Cont* c = Cont::use()) c->PillowRotate();
  });
  OnMessage("PillowRemove", [](const engine::MessageArg&) {
    if (Cont* c = Cont::use()) c->PillowRemove();
  });
  OnMessage("ObjectAnswer", [this](const engine::MessageArg&) {
    // An arrival for another reason finds the flag unset and must not start the sleep.
    if (!sleepChosen_) return;
    sleepChosen_ = false;
    StartCoroutine(Answer());
  });
}

void bed::Configure(const nlohmann::json& fields) { tulpaEvent = fields.value("tulpaEvent", tulpaEvent); }

bool bed::TulpaDialogOffered() const {
  Cont* c = Cont::use();
  if (!c || !BedPillowInUse(c->data)) return false;
  const int used = (*c->data.shop)[0].cUse;
  const bool bound = c->data.tulpaSettings && c->data.tulpaSettings->pillowNum != 0;
  // The 1-based number becomes an index here: pillow 3 needs at least three sets and reads
  // pillowsSet[2].
  return !bound && size_t(used) <= c->pillowsSet.size() && c->pillowsSet[size_t(used - 1)].HasTulpa();
}

void bed::ActivateTulpaDialog() {
  Cont* c = Cont::use();
  if (!c || !TulpaDialogOffered()) return;
  if (EventsCont* e = EventsCont::use(); e && tulpaEvent >= 0 && size_t(tulpaEvent) < e->eventsBase.events.size())
    e->StartEvent(tulpaEvent);
  c->TulpaSound(true);
}

void bed::SleepAction() {
  Cont* c = Cont::use();
  if (!c || !c->player || c->player->dead) return;
  Player* p = c->player;
  if (p->cAction == kBedPose) {
    StartCoroutine(Answer());
    return;
  }
  // Set before StartAction, so the flag is there even if the arrival is reported at once.
  sleepChosen_ = true;
  p->StartAction(kBedPose, gameObject());
}

engine::Routine bed::Answer() {
  Cont* c = Cont::use();
  if (!c || !c->player) co_return;
  // A pillow the character carries goes on the bed.
  c->PutCarriedPillow();
  RebuildSleepText();
  co_await engine::NextFrame();
  // A frame has passed since the arrival, so the pose and death are checked anew.
  if (c->player->cAction == kBedPose && !c->player->dead) c->player->Sleep(true);
}

void bed::RebuildSleepText() {
  Cont* c = Cont::use();
  if (!c) return;
  sleepText = Localization::GetText(57) + Cont::nl + Localization::GetText(908) + Cont::nl;
  if (BedPillowInUse(c->data)) {
    // cpc picks the row of pillowCoof; a level past its end gives the factor 1.
    const size_t level = size_t(c->player ? int(c->player->cpc) : 0);
    const float factor = level < c->pillowCoof.size() ? c->pillowCoof[level].y : 1.0f;
    char number[16];
    std::snprintf(number, sizeof number, "%g", double(factor));
    sleepText += FormatText(Localization::GetText(345), {"<b>" + std::string(number) + "</b>"});
  } else {
    sleepText += Localization::GetText(396);
  }
}

void bed::Update() {
  // The panel sits lower beside a character resting on a pillow.
  Cont* c = Cont::use();
  if (!c || !c->player || c->player->playerSettings.size() <= size_t(kBedPose)) return;
  c->player->playerSettings[kBedPose].guiCurrect.y = BedPillowInUse(c->data) ? 1.6f : 2.1f;
}

}  // namespace quillow

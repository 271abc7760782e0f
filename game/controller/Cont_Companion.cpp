// The hologram companion's story on the controller's side: the operations its story events
// call by name, its sound, and its return at start.
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/events/EventsCont.h"
#include "game/living/Tulpa.h"

namespace quillow {

namespace {

constexpr int kMeetingEvent = 99;
constexpr size_t kCompanionTrack = 4;

quillow::Tulpa* CompanionFigure() { return engine::Engine::Get().FindObjectOfType<quillow::Tulpa>(); }

}  // namespace

TulpaSettings& Cont::TulpaState() {
  if (!data.tulpaSettings) data.tulpaSettings.emplace();
  return *data.tulpaSettings;
}

void Cont::StartTulpa() {
  if (EventsCont* e = EventsCont::use(); e && e->eventsBase.events.size() > size_t(kMeetingEvent))
    e->StartEvent(kMeetingEvent);
  TulpaState().pillowNum = data.shop && !data.shop->empty() ? (*data.shop)[0].cUse : 0;
  TulpaSound(true);
  StartCoroutine(Sync(0));
}

void Cont::SetTulpaType(int type) {
  TulpaState().type = type;
  // The kind is chosen at the end of the meeting: the companion appears above its pillow.
  if (TulpaState().stage == 0 && TulpaState().pillowNum > 0 && TulpaState().jealousy == 0) {
    SetTulpaStage(1);
    return;
  }
  StartCoroutine(Sync(0));
}

void Cont::SetTulpaStage(int stage) {
  TulpaState().stage = stage;
  if (quillow::Tulpa* t = CompanionFigure()) {
    // The first stage of a new companion shows it in its pillow's look.
    if (!t->shown && TulpaState().pillowNum > 0) t->SetTulpa(TulpaState().pillowNum);
    t->SetStage(stage);
  }
  StartCoroutine(Sync(0));
}

void Cont::DisableTulpa() {
  TulpaState().stage = 0;
  if (quillow::Tulpa* t = CompanionFigure()) t->SetStage(0);
  StartCoroutine(Sync(0));
}

void Cont::RestoreTulpaPillow() {
  const int own = TulpaState().pillowNum;
  if (own > 0) PillowApply(own - 1);
}

void Cont::EndTulpaJealousy() {
  RestoreTulpaPillow();
  SetTulpaStage(5);
  TulpaState().jealousy = 2;
  StartCoroutine(Sync(0));
}

void Cont::TulpaSound(bool play) {
  if (!tulpaSound) return;
  if (music.size() <= kCompanionTrack) music.resize(kCompanionTrack + 1);
  music[kCompanionTrack] = tulpaSound;
  if (play) customMusic = tulpaSound;
}

void Cont::RestoreTulpa() {
  const TulpaSettings& t = TulpaState();
  if (t.pillowNum == 0) return;
  if (quillow::Tulpa* figure = CompanionFigure()) figure->SetTulpa(t.pillowNum);
  TulpaSound(false);
}

}  // namespace quillow

/*
 * Draws the current time on a wall clock and tells it in words when tapped. Configure keeps scene
 * paths, Awake turns them into objects, and SetClock picks the look; until a bundle is set, Update
 * does nothing. From then on the bundle's digit sprites decide the branch: with any present Update
 * swaps digit pictures, otherwise it turns the hands. Drawing and the tap message both read the
 * time through Now, so they agree.
 */
#include "game/room/Clock.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SceneBuilder.h"
#include "game/controller/Cont.h"
#include "game/events/MainEvent.h"
#include "game/life/TimeCont.h"
#include "game/room/RoomView.h"
#include "game/text/Localization.h"

namespace quillow {

namespace {
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

bool InRussian() {
  Localization* l = Localization::use();
  return l && l->CurrentLanguage().name == Localization::russian;
}
}  // namespace

void clock::Configure(const nlohmann::json& fields) {
  engine::Component::Configure(fields);
  arrowPaths_ = fields.value("arrows", arrowPaths_);
  numberPaths_ = fields.value("electicNumbers", numberPaths_);
  facePath_ = fields.value("meshRenderer", facePath_);
}

void clock::Awake() {
  auto renderer = [](const std::string& path) {
    engine::GameObject* o = engine::GameObject::FindByPath(path);
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
  };
  // A path that finds nothing still adds a null, so every later hand or digit keeps the index that
  // HandAngles or Digits gives it.
  for (auto& p : arrowPaths_) arrows.push_back(engine::GameObject::FindByPath(p));
  for (auto& p : numberPaths_) electicNumbers.push_back(renderer(p));
  meshRenderer = renderer(facePath_);
  OnMessage("Click", [this](const engine::MessageArg&) { Click(); });
}

// The game's own clock is preferred while its controller exists; the static reading stands in for
// it otherwise.
engine::DateTime clock::Now() const { return TimeCont::use ? TimeCont::use->time : TimeCont::Now(); }

// Works from the seconds since midnight, with 90 degrees as the zero position. The integer
// divisions make the hour hand step one degree every 120 s and the minute hand every 10 s, while
// fraction lets the second hand glide. At 03:00:00 c is 10800: the hour hand gets 180, the minute
// hand 1170, which is 90 after three full turns.
std::array<float, 3> clock::HandAngles(engine::DateTime t, float fraction) {
  const int c = engine::Hour(t) * 3600 + engine::Minute(t) * 60 + engine::Second(t);
  return {float(c / 120) + 90.0f, float(c / 10) + 90.0f, 6.0f * float(c) + 90.0f + 6.0f * fraction};
}

// 09:41 gives 0, 9, 4, 1; the leading zero is kept.
std::array<int, 4> clock::Digits(engine::DateTime t) {
  const int h = engine::Hour(t), m = engine::Minute(t);
  return {h / 10, h % 10, m / 10, m % 10};
}

void clock::SetClock(std::shared_ptr<const ClockBundle> bundle) {
  if (!bundle) return;
  clockBundle = bundle;
  if (meshRenderer) {
    // The day is tested here and not in Update, so the face changes only when SetClock is called
    // again. A bundle without an Earth Day picture keeps its ordinary one.
    const bool earthDay = engine::DayOfYear(Now()) == kEarthDay && bundle->earthDay;
    meshRenderer->sprite = earthDay ? bundle->earthDay : bundle->texture;
    meshRenderer->gameObject()->transform.localScale = bundle->size;
  }
  const bool digits = !bundle->electicNumbers.empty();
  for (auto* hand : arrows)
    if (hand) hand->SetActive(!digits);
  for (auto* number : electicNumbers)
    if (number) number->gameObject()->SetActive(digits);
  // The former look's decoration goes first, since the pointer can hold just one and the new
  // bundle may bring none.
  if (additionalObject) engine::GameObject::Destroy(additionalObject);
  additionalObject = nullptr;
  if (bundle->additionalObject.is_object())
    additionalObject = engine::SceneBuilder::Instantiate(*gameObject(), bundle->additionalObject,
                                                         bundle->additionalObject.value("name", "Decoration"));
  // Sets the new sprites or hands to the right time at once instead of leaving them until the next
  // frame.
  Update();
}

void clock::Update() {
  if (!clockBundle) return;
  const engine::DateTime now = Now();
  const auto& sprites = clockBundle->electicNumbers;
  if (!sprites.empty()) {
    const auto digits = Digits(now);
    // Both bounds matter: the scene may name fewer than four renderers and a bundle may bring
    // fewer than ten digits; a digit without a picture keeps its last one.
    for (size_t i = 0; i < 4 && i < electicNumbers.size(); ++i)
      if (electicNumbers[i] && size_t(digits[i]) < sprites.size())
        electicNumbers[i]->sprite = sprites[size_t(digits[i])];
    if (electicNumbers.size() > 4 && electicNumbers[4]) {
      // Sprites 0 to 9 are the digits, so the colon's picture is the eleventh.
      if (sprites.size() > 10) electicNumbers[4]->sprite = sprites[10];
      electicNumbers[4]->SetEnabled(ColonShown(now));
    }
    return;
  }
  // The face is seen from the room: a growing angle turns a hand clockwise.
  const auto angles = HandAngles(now, TimeCont::use ? std::min(TimeCont::use->timer, 1.0f) : 0.0f);
  for (size_t i = 0; i < 3 && i < arrows.size(); ++i)
    if (arrows[i]) arrows[i]->transform.SetLocalEulerAngles({0.0f, 0.0f, -angles[i]});
}

void clock::Click() {
  RoomView* view = RoomView::Get();
  Cont* c = Cont::use();
  if (!c || (view && (view->ButtonsBlocked() || !view->StatusShown()))) return;
  const engine::DateTime now = Now();
  const bool night = c->cTime == DayStat::Night;
  const std::string sp = " ";
  std::string body = Localization::GetText(64) + sp + TwoDigits(engine::Hour(now)) + ":" +
                     TwoDigits(engine::Minute(now)) + ":" + TwoDigits(engine::Second(now)) + Cont::nl +
                     Localization::GetText(night ? 401 : 402) + sp + Localization::GetText(403) + sp;
  // By night the message quotes the start of times[0], by day that of times[1]; if the list is too
  // short, the text ends without a time.
  const size_t phase = night ? 0 : 1;
  if (phase < c->times.size()) body += c->times[phase].startTime;
  if (engine::DayOfYear(now) == kEarthDay && InRussian()) body += "\nС Днем Земли!";
  c->ShowMessage(Localization::GetText(63), body);
  c->SetMessageAnswers({c->MessageAnswer("", 960, "ClocksSelect", 0)}, true, 0, true, true);
}

}  // namespace quillow

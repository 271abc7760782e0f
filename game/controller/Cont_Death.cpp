// Death, revival and the statistics window, on the controller's side.
#include <cctype>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

using engine::Log;

namespace {

// A duration in words as the death and statistics texts write it.
std::string Duration(double seconds, bool dot) {
  // Without a Localization instance the duration falls back to bare whole seconds, so 90.7 reads
  // as "90".
  Localization* loc = Localization::use();
  return loc ? loc->TextTimer(float(seconds), dot) : std::to_string(int64_t(seconds));
}

// Ownership is read from the group's first item alone. A missing shop, a list too short for the
// group or a group without items counts as not owned.
bool GroupOwned(const GameData& d, size_t group) {
  if (!d.shop || d.shop->size() <= group) return false;
  const auto& items = (*d.shop)[group].items;
  return items && !items->empty() && (*items)[0].s;
}

// The fish live as long as their smallest reserve lasts (a reserve of 0 ends them).
double FishTime(const GameData& d) {
  // Without aquarium data this stays 0, for which OtherStat writes no line.
  double f = 0;
  if (d.aquaData)
    for (double v : *d.aquaData)
      if (f == 0 || v < f) f = v;
  return f;
}

constexpr float kDeadSlow = 0.5f;  // answers in the first half second do not restart

}  // namespace

void Cont::RegisterDeathMessages() {
  // The message carries one number, so it reaches the one-argument Revil, which passes dSlice as
  // true.
  OnMessage("Revil", [this](const engine::MessageArg& a) { Revil(a.AsInt()); });
  OnMessage("RestartRevil", [this](const engine::MessageArg& a) { RestartRevil(a.AsInt() != 0); });
  OnMessage("RevilWithNootrop", [this](const engine::MessageArg&) { RevilWithNootrop(); });
  OnMessage("KilledAction", [this](const engine::MessageArg& a) { KilledAction(a.AsInt()); });
  OnMessage("Stat", [this](const engine::MessageArg&) { Stat(); });
}

// The reason is stored and the auto mode ended even without a window; the text and the event need
// one. The time in data.deadTime is added only when start is set.
void Cont::Dead(int v, bool start) {
  deadReason = v;
  TextWindow* gui = TextWindow::Get();
  std::string text = Localization::GetText(102) + " " + Duration(data.allTime, true);
  if (data.deadTime > 0 && start) text += nl + Localization::GetText(193) + " " + Duration(data.deadTime, true);
  // Reasons 0 to 2 have texts 14 to 16, so reason 1 reads text 15; another value leaves the cause
  // out.
  if (v >= 0 && v <= 2) text += nl + Localization::GetText(265) + ": " + Localization::GetText(v + 14);
  data.autoMode = false;
  if (!gui) return;
  if (gui->actionEvents.size() > 8) {
    MainEvent& death = gui->actionEvents[8].event;
    death.textNum = 0;
    death.text = text;
  }
  if (gui->actionEvents.size() > 9) {
    auto& answers = gui->actionEvents[9].event.answer;
    if (answers.size() > 2) {
      answers[2].nameNum = 0;
      answers[2].name = gui->UseNootropText("3") + nl + Localization::GetText(498);
    }
    // Revival for half of the money is always on offer.
    if (answers.size() > 1) {
      // This answer comes back as Revil(1), which passes the check there even with no free
      // revivals left.
      answers[1].message = "Revil";
      answers[1].messageNum = 1;
      answers[1].color = colors[1];
    }
  }
  EventStart(8);
}

void Cont::Revil(int v) { Revil(v, true); }

// Revival takes two passes. While the character is dead, an accepted answer only marks the save
// and reloads the scene; a later call with data.r set and no such restart refills the needs and
// settles the cost. If neither applies, a dead character gets the offer of event 9 again, and a
// living one sees nothing happen.
void Cont::Revil(int v, bool dSlice) {
  const bool isDead = player && player->dead;
  if ((v == 1 || data.revives > 0) && engine::Time::timeSinceLevelLoad() > kDeadSlow && isDead) {
    // A free revival costs no money: only the one chosen as paid takes half of it.
    RestartRevil(v == 1 ? dSlice : false);
    return;
  }
  if (data.r > 0) {
    // The start after a revival restart: the character is back with full needs.
    const double limit = CurrentDiff().limit;
    if (data.states)
      for (double& s : *data.states) s = limit;
    data.deadTime = 0;
    if (dSlice) Purchase(data.money / 2);
    const bool freeOne = data.revives > 0;
    if (freeOne) data.revives -= 1;
    // The lambda keeps its own copy of freeOne, because data.revives is already lowered: with one
    // revival left the count is now 0, yet the extra line must still appear.
    if (TextWindow* gui = TextWindow::Get())
      gui->SetTextInOrder([gui, freeOne] {
        gui->SetText(206, 208);
        if (freeOne) gui->helpText[1] += nl + Localization::GetText(209);
      });
    Revivals += 1;
    Log::Info("Revival " + std::to_string(Revivals) + (dSlice ? ", half of the money" : ", free"));
    StartCoroutine(Sync(0));
    return;
  }
  if (isDead) EventStart(9);
}

void Cont::RestartRevil(bool v) {
  // The mark is 1 for a paid revival and 2 for a free one. It is set before the routine starts, so
  // that it is in the data when Sync runs.
  data.r = v ? 1 : 2;
  StartCoroutine(RestartRevilRoutine());
}

engine::Routine Cont::RestartRevilRoutine() {
  // The save goes up to the account first; a failed upload still ends here.
  co_await Sync(0);
  ExitSave();
  engine::Engine::Get().scenes().LoadScene(0);
}

void Cont::RevilWithNootrop() {
  if (data.nootrop < 3) {
    EventStart(4);
    return;
  }
  // The three are taken before the restart, so the Sync there already sees the reduced stock.
  data.nootrop -= 3;
  RestartRevil(true);
}

void Cont::KilledAction(int v) {
  if (v < 0 || v > 2) return;
  if (TextWindow* gui = TextWindow::Get())
    gui->Error(FormatText(Localization::GetText(479), {ToLower(Localization::GetText(v + 14))}));
}

// Only the first letter changes, so that a text can stand inside a sentence. Letters outside ASCII
// and the Cyrillic range below come back unchanged.
std::string Cont::ToLower(const std::string& v) {
  if (v.empty()) return v;
  std::string r = v;
  // The byte is made unsigned because std::tolower is undefined for negative values other than
  // EOF.
  const auto b0 = static_cast<unsigned char>(r[0]);
  if (b0 < 0x80) {
    r[0] = char(std::tolower(b0));
    return r;
  }
  // Cyrillic capitals (U+0400..U+042F) take their small letters.
  if (r.size() >= 2 && b0 == 0xD0) {
    // Small letters from р on have the lead byte D1, so both bytes change there: Р is D0 A0 and
    // becomes D1 80, while А, D0 90, becomes D0 B0. The length stays two bytes, which allows the
    // change in place.
    const auto b1 = static_cast<unsigned char>(r[1]);
    if (b1 >= 0x90 && b1 <= 0x9F)
      r[1] = char(b1 + 0x20);  // А..П -> а..п
    else if (b1 >= 0xA0 && b1 <= 0xAF)
      r[0] = char(0xD1), r[1] = char(b1 - 0x20);  // Р..Я -> р..я
    else if (b1 >= 0x80 && b1 <= 0x8F)
      r[0] = char(0xD1), r[1] = char(b1 + 0x10);  // Ѐ..Џ -> ѐ..џ
  }
  return r;
}

// An empty result means no line, so callers can append it unchecked. With a set the time is
// halved: 7200 seconds are shown as 3600.
std::string Cont::OtherStat(bool cStat, double time, const std::string& n, bool a, bool snl) const {
  if (time <= 0 || !cStat) return "";
  const std::string left = FormatText(Localization::GetText(218), {Duration(a ? time / 2 : time, false)});
  return (snl ? nl : "") + n + " " + ToLower(left);
}

// The limit is 12 hours: 43199 seconds turn red, 43200 do not.
std::string Cont::RedStat(const std::string& text, double time) {
  // Nothing to colour when there is no line (a pet or plant the player does not have).
  if (text.empty() || time >= 43200) return text;
  return "<color=red>" + text + "</color>";
}

// The colour must follow the halved time that the line shows: 80000 seconds with a set count as
// 40000 and turn red.
std::string Cont::RedOtherStat(bool cStat, double time, const std::string& n, bool a, bool snl) const {
  return RedStat(OtherStat(cStat, time, n, a, snl), a ? time / 2 : time);
}

std::string Cont::StatText() const {
  static constexpr int kPetTexts[4] = {495, 496, 944, 1136};
  std::string text = Localization::GetText(99) + " " + data.name + nl;
  text += Localization::GetText(100) + " " + Duration(data.allTime, true) + nl;
  const double T = PlayerLastTime(false);
  text += RedStat(FormatText(Localization::GetText(218), {Duration(T, true)}), T);
  for (size_t i = 0; i < 4; ++i) {
    const bool owned = data.a && i < data.a->size() && (*data.a)[i].s;
    const double food = data.aTimes && i < data.aTimes->size() ? (*data.aTimes)[i] : 0;
    // player->animal counts from 1, so index 0 matches animal 1; the matching pet's time is
    // halved.
    const bool playing = player && player->animal == int(i) + 1;
    text += RedOtherStat(owned, food, Localization::GetText(kPetTexts[i]), playing, true);
  }
  const double F = FishTime(data);
  text += RedStat(OtherStat(GroupOwned(data, 4), F, Localization::GetText(494), false, true), F);
  const double P = data.plantData && !data.plantData->empty() ? (*data.plantData)[0] : 0;
  text += RedStat(OtherStat(GroupOwned(data, 12), P, Localization::GetText(690), false, true), P);
  if (Revivals > 0) text += nl + Localization::GetText(713) + ": " + std::to_string(Revivals);
  return text;
}

// The height is estimated from the data, not measured from the text, so a new line in StatText
// needs its share here too. The sum is cut to a whole number: two extra lines give 3 + 1.7 = 4.7,
// returned as 4.
int Cont::StatHeight() const {
  float h = 3;
  if (data.a && data.aTimes)
    for (size_t i = 0; i < 4 && i < data.a->size() && i < data.aTimes->size(); ++i)
      if ((*data.a)[i].s && (*data.aTimes)[i] > 0) h += 0.85f;
  const bool aquariumHere = GroupOwned(data, 4) && (*data.shop)[4].cUse != 1;
  const bool fishLive = data.aquaData && !data.aquaData->empty() && (*data.aquaData)[0] > 0;
  if (aquariumHere && fishLive) h += 0.85f;
  if (GroupOwned(data, 12) && data.plantData && !data.plantData->empty()) h += 0.85f;
  if (Revivals > 0) h += 0.85f;
  return int(h);
}

void Cont::Stat() {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  // The text is built once per call, so the times shown are those of the moment of opening.
  gui->SetText(Localization::GetText(90), StatText());
  gui->windowSize = StatHeight();
}

}  // namespace quillow

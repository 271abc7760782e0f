// The needs on the controller's side: how long the character has left, and the
// difficulty levels.
#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"

namespace quillow {

namespace {

// A number as a person writes it: 30, 2.5.
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

}  // namespace

void Cont::RegisterNeedsMessages() {
  OnMessage("OpenDiffMenu", [this](const engine::MessageArg&) { OpenDiffMenu(); });
  OnMessage("SetDiff", [this](const engine::MessageArg& a) { SetDiff(a.AsInt()); });
}

double Cont::PlayerLastTime(bool ignoreOnlyGame) const {
  if (!player || !data.states) return 0;
  double best = 0;
  const size_t n = std::min(player->states.size(), data.states->size());
  for (size_t i = 0; i < n; ++i) {
    const bool x100 = player->X100Calmless(int(i), ignoreOnlyGame);
    const float coof = player->states[i].coof;
    if (!(coof > 0 || x100) || !player->CheckCalmless(int(i))) continue;
    const double t = (*data.states)[i] / (x100 ? 100.0 : double(coof));
    // An empty need does not hide the time the others have left.
    if (best == 0 || t < best) best = t;
  }
  return best;
}

void Cont::OpenDiffMenu() {
  TextWindow* gui = TextWindow::Get();
  if (!gui || gui->actionEvents.size() <= 21) return;
  auto& answers = gui->actionEvents[21].event.answer;
  Localization* loc = Localization::use();
  const std::string sp = Localization::Space();
  const auto seconds = Localization::GetArray(Localization::kSecondsLine, ";");
  const std::string secondsWord = seconds.empty() ? "" : seconds.back();
  for (size_t i = 0; i < 3 && i < diffLevels.size() && i < answers.size(); ++i) {
    const DiffLevel& level = diffLevels[i];
    std::string name = level.nameNum != 0 ? Localization::GetText(level.nameNum) : level.name;
    name += " (";
    if (i == 0) name += Localization::GetText(411) + ", ";
    if (i == 2) name += Localization::GetText(412) + ", ";
    name += loc ? loc->TextTimer(float(level.limit), false, false) : std::to_string(int64_t(level.limit));
    name += ", 1" + Localization::CurrencySymbol() + "/" + Number(level.earning) + sp + secondsWord + ")";
    ChildEvent& answer = answers[i];
    answer.nameNum = 0;
    answer.name = name;
    answer.hide = data.cl;
    if (!firstLoaded) answer.color = int(i) == data.l ? colors[1] : colors[0];
  }
  // The question can always be left without choosing (the closing answer and the back
  // key); once changed, the level stays and only the closing answer is left.
  if (answers.size() > 3) answers[3].hide = false;
  gui->actionEvents[21].event.backButton = true;
  EventStart(21);
}

void Cont::SetDiff(int v) {
  if (v < 0 || size_t(v) >= diffLevels.size()) {
    engine::Log::Warning("SetDiff: no level " + std::to_string(v));
    return;
  }
  // Choosing the level the game already has changes nothing, so it spends nothing.
  if (!firstLoaded && v == data.l) {
    if (TextWindow* gui = TextWindow::Get()) gui->ResetText();
    return;
  }
  data.l = v;
  if (firstLoaded) {
    const double limit = CurrentDiff().limit;
    if (data.states)
      for (size_t i = 0; i < data.states->size(); ++i) (*data.states)[i] = limit * (1 - 0.25 * double(i));
    if (data.aTimes)
      for (double& t : *data.aTimes) t = limit;
  } else {
    data.cl = true;
  }
  StartCoroutine(Sync(0));
  if (TextWindow* gui = TextWindow::Get()) gui->ResetText();
}

float Cont::GetIconSize() const { return engine::Screen::height() <= 800 ? 0.42f : 0.36f; }

float Cont::GetDiffIcon() const { return engine::Screen::height() <= 800 ? 0.029999986f : 0.0f; }

}  // namespace quillow

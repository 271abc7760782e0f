/*
 * Shows an event in the text window and reads events, answers and dialogs from JSON. Start goes
 * from the optional start message through title, body, height and picture to the answers; an
 * automatic answer goes straight to the event runner, which applies it as if it had been chosen.
 * The readers build on one another: an event with conditions reads its MainEvent part first, and
 * the list reader then puts "placed" stories at fixed indexes. Positions matter because saved
 * counters and event numbers are derived from them.
 */
#include "game/events/MainEvent.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/data/ContentReaders.h"
#include "game/data/ContentRecords.h"
#include "game/events/EventsBase.h"
#include "game/events/EventsCont.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

void MainEvent::Start() {
  TextWindow* gui = TextWindow::Get();
  if (!gui) {
    engine::Log::Error("No menu manager to show the event " + name);
    return;
  }
  // 1. The event may prepare itself (a greeting learns the player's name).
  if (!startFunc.empty())
    if (Cont* c = Cont::use()) c->gameObject()->SendMessage(startFunc);

  // 2-3. Title and body.
  const std::string title = nameNum != 0 ? Localization::GetText(nameNum) : name;
  // A text number wins over the written text and is looked up at each Start, so the string does
  // not go stale between showings.
  if (textNum != 0) text = Localization::GetText(textNum);
  const std::string body = textNewLine ? FormatText(text, {TextWindow::NewLine}) : text;
  gui->SetText(title, body);

  // 4. Window height.
  if (autoCalcutaleSize) {
    // The measured height overwrites a windowSize from the content. With big buttons the number of
    // answers goes into the measuring, otherwise 1.
    windowSize = gui->GetWindowSizeFromText(text, bigButton ? int(answer.size()) : 1);
    gui->SetEventOption(windowSize, backButton);
  } else if (windowSize > 0) {
    gui->SetEventOption(windowSize, backButton);
  }
  // An event without the flag clears a block left by an earlier one; FullEnd lifts it when the
  // event ends.
  gui->blockButton = blockButton;

  // 5. Picture. Downloadable pictures are referred to by name; the drawing finds the pixels.
  if (!texDownloadableContent.empty() && !tex) tex = TextureNamed(texDownloadableContent);
  // tex keeps a picture that was found by name, so a later Start need not look it up again.
  gui->SetTexture(tex, texSide, texSizeX);

  // 6. Answers.
  if (answer.empty()) return;
  // ChildEventStart may already end the event in this call, so nothing more is set on the window
  // afterwards.
  if (autoAnswer) {
    if (EventsCont* events = EventsCont::use()) events->ChildEventStart(answer[0]);
    return;
  }
  gui->SetOption(&answer);
  gui->bigOptionButton = bigButton;
}

// Missing keys get neutral defaults: windowSize 0 keeps the height and endEvent 0 ends nothing. A
// key of the wrong type throws. The two callbacks are not read, as JSON cannot hold them.
void from_json(const nlohmann::json& j, ChildEvent& e) {
  ReadNamed(j, e);
  e.font = ReadFont(j, "font");
  e.hide = j.value("hide", false);
  e.message = j.value("message", std::string{});
  e.messageNum = j.value("messageNum", 0);
  e.description = j.value("description", std::string{});
  e.windowSize = j.value("windowSize", 0);
  e.autoCalcutaleSize = j.value("autoCalcutaleSize", false);
  e.descriptionNum = j.value("descriptionNum", 0);
  ReadColor(j, "color", e.color);
  e.money = j.value("money", 0);
  e.minusMoodPercent = j.value("minusMoodPercent", 0);
  e.answer = j.value("answer", std::string{});
  e.answerNum = j.value("answerNum", 0);
  e.endEvent = j.value("endEvent", 0);
  e.customEndEvent = j.value("customEndEvent", 0);
  e.cbs = j.value("cbs", 0.0f);
  e.doorEffect = j.value("doorEffect", false);
}

void from_json(const nlohmann::json& j, MainEvent& e) {
  ReadNamed(j, e);
  e.text = j.value("text", std::string{});
  e.textNum = j.value("textNum", 0);
  e.textNewLine = j.value("textNewLine", false);
  e.tex = ReadTexture(j, "tex");
  e.texDownloadableContent = j.value("texDownloadableContent", std::string{});
  e.texSide = j.value("texSide", 0.0f);
  e.texSizeX = j.value("texSizeX", 1.0f);
  e.windowSize = j.value("windowSize", 0);
  e.autoCalcutaleSize = j.value("autoCalcutaleSize", false);
  e.backButton = j.value("backButton", false);
  e.bigButton = j.value("bigButton", false);
  e.autoAnswer = j.value("autoAnswer", false);
  e.blockButton = j.value("blockButton", false);
  e.startFunc = j.value("startFunc", std::string{});
  ReadField(j, "answer", e.answer);
}

void from_json(const nlohmann::json& j, MainEventWithConditions& e) {
  // The cast selects the MainEvent reader; without it this function would call itself without end.
  from_json(j, static_cast<MainEvent&>(e));
  // Each entry needs three numbers, and at() throws on a shorter one. [12, 2, 3] asks for counter
  // 12 to be above 2.
  if (auto it = j.find("previousEventCheck"); it != j.end() && it->is_array())
    for (const auto& v : *it)
      e.previousEventCheck.emplace_back(v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>());
  ReadField(j, "additionalConditions", e.additionalConditions);
  e.minMoney = j.value("minMoney", 0);
  e.storyOnly = j.value("storyOnly", false);
  e.minAllTime = j.value("minAllTime", 0.0f);
  if (auto it = j.find("timeLimit"); it != j.end() && it->is_array())
    e.timeLimit = {it->at(0).get<float>(), it->at(1).get<float>()};
  e.door = j.value("door", false);
  e.loan = j.value("loan", false);
  // Events that give no probability weigh 1 each, so they share the draw evenly.
  e.probability = j.value("probability", 1.0f);
  e.notReset = j.value("notReset", false);
}

void from_json(const nlohmann::json& j, ActionEvents& e) {
  e.name = j.value("name", std::string{});
  ReadField(j, "event", e.event);
}

void from_json(const nlohmann::json& j, EventsBase& b) {
  if (j.is_array())
    j.get_to(b.events);
  else
    ReadField(j, "events", b.events);
  // Stories kept in files of their own sit at the numbers they are started by:
  // "placed": [{"99": event, "121": event}, ...]. The places between stay empty and are never drawn.
  if (!j.is_object()) return;
  if (auto it = j.find("placed"); it != j.end() && it->is_array())
    for (const auto& group : *it) {
      if (!group.is_object()) continue;
      for (auto& [key, value] : group.items()) {
        const int at = std::atoi(key.c_str());
        // A huge key would make the loop below fill the list with that many gaps, so indexes stop
        // at 10000.
        if (at < 0 || at > 10000) continue;
        // With 52 events and key 99, 48 gaps are added at indexes 52 to 99, and the last is then
        // replaced by the story.
        while (b.events.size() <= size_t(at)) {
          MainEventWithConditions gap;
          gap.storyOnly = true;
          b.events.push_back(gap);
        }
        b.events[size_t(at)] = value.get<MainEventWithConditions>();
        // This has to follow the assignment, which brings in the story's own storyOnly, false when
        // the key is missing.
        b.events[size_t(at)].storyOnly = true;
      }
    }
}

}  // namespace quillow

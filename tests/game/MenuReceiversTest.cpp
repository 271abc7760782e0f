// Every entry of the main menu and every answer of the game's dialogs is pressed in a room
// of its own, the way a player would press it; each must reach something that answers it.
// What the game does not have yet is listed below with the reason, and such a button must
// say so on screen; the list shrinks as those parts of the game arrive.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/controller/Cont.h"
#include "game/events/EventsCont.h"
#include "game/text/Localization.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::ChildEvent;
using quillow::GUIManager;
using quillow::Localization;

GUIManager* Gui() { return GUIManager::use(); }

// Messages of buttons whose receivers the game does not have yet, and why.
const std::map<std::string, std::string>& NotInTheGameYet() {
  static const std::map<std::string, std::string> list = {};
  return list;
}

std::string Label(int nameNum, const std::string& name) { return nameNum != 0 ? Localization::GetText(nameNum) : name; }

// One button to press: where it is, its message, and how to bring it on screen in a new
// room (giving the label it has there, or nothing when it could not be shown).
struct Button {
  harness::GameOptions options;
  std::string where;
  std::string message;
  std::function<std::optional<std::string>(GameHarness&)> show;
};

// Presses the button in a room of its own and says what is wrong with the outcome, if anything.
std::string Try(const Button& b) {
  auto h = GameHarness::Returning(b.options);
  std::optional<std::string> label = b.show(*h);
  if (!label) return b.where + ": could not be brought on screen";
  h->Frames(30);
  const size_t before = h->logs().size();
  if (!h->gui().Press(*label)) return b.where + ": no button \"" + *label + "\" on screen";
  h->Frames(3);
  bool received = true;
  const std::string unreceived = "SendMessage " + b.message + " has no receiver";
  for (size_t i = before; i < h->logs().size(); ++i)
    if (h->logs()[i].message.find(unreceived) != std::string::npos) received = false;
  const auto notYet = NotInTheGameYet().find(b.message);
  if (notYet == NotInTheGameYet().end()) return received ? "" : b.where + ": " + b.message + " reaches no receiver";
  if (received)
    return b.where + ": " + b.message + " is answered now; take it off the list of what is not in the game yet";
  const bool said = Gui() && Gui()->helpText[1] == Localization::GetText(GUIManager::kNotInTheGameYet);
  return said ? "" : b.where + ": " + b.message + " (" + notYet->second + ") does not say it is not in the game yet";
}

void ExpectAllAnswered(const std::vector<Button>& buttons) {
  ASSERT_FALSE(buttons.empty());
  std::ostringstream faults;
  for (const Button& b : buttons)
    if (std::string fault = Try(b); !fault.empty()) faults << "\n  " << fault;
  EXPECT_EQ(faults.str(), "") << "buttons that lead nowhere:";
}

// The main menu as the game loaded it: every shown entry with a message, reached from the
// closed menu by pressing the entries above it.
std::vector<Button> MainMenuButtons(const harness::GameOptions& options) {
  std::vector<Button> out;
  auto h = GameHarness::Returning(options);
  auto add = [&](std::vector<std::string> path, const quillow::PlayerAction& e, const std::string& where) {
    if (e.message.empty() || e.hide) return;
    std::string label = Label(e.nameNum, e.name);
    out.push_back(
        {options, where + " \"" + label + "\"", e.message, [path, label](GameHarness& g) -> std::optional<std::string> {
           // Every row on screen at once, so that no entry needs scrolling to.
           Gui()->menuYSize = 100;
           Gui()->OpenMenu();
           g.Frames(30);
           for (const std::string& step : path) {
             if (!g.gui().Press(step)) return std::nullopt;
             g.Frames(30);
           }
           return label;
         }});
  };
  const auto& top = Gui()->menuButtons;
  for (size_t i = 0; i < top.size(); ++i) {
    if (top[i].hide) continue;
    const std::string first = Label(top[i].nameNum, top[i].name);
    add({}, top[i], "menu " + std::to_string(i));
    for (size_t j = 0; j < top[i].submenu.size(); ++j) {
      const auto& second = top[i].submenu[j];
      if (second.hide) continue;
      const std::string where = "menu " + std::to_string(i) + "." + std::to_string(j);
      add({first}, second, where);
      for (size_t k = 0; k < second.submenu.size(); ++k)
        add({first, Label(second.nameNum, second.name)}, second.submenu[k], where + "." + std::to_string(k));
    }
  }
  return out;
}

// Every answer with a message of `count` dialogs. `answersOf(n)` lists dialog n's answers as
// the content has them; `start(g, n)` opens dialog n; the label is read off the window,
// because some dialogs write their answers when they open. Hidden answers are shown, so
// that they are pressed too.
std::vector<Button> Answers(const std::string& kind, size_t count,
                            const std::function<std::vector<ChildEvent>(size_t)>& answersOf,
                            std::function<void(GameHarness&, size_t)> start) {
  std::vector<Button> out;
  for (size_t n = 0; n < count; ++n) {
    const std::vector<ChildEvent> answers = answersOf(n);
    for (size_t a = 0; a < answers.size(); ++a) {
      if (answers[a].message.empty()) continue;
      out.push_back({{},
                     kind + " " + std::to_string(n) + " answer " + std::to_string(a),
                     answers[a].message,
                     [start, n, a](GameHarness& g) -> std::optional<std::string> {
                       start(g, n);
                       // Some dialogs get their title from the moment that opens them.
                       if (Gui()->helpText[0].empty()) Gui()->helpText[0] = "A title";
                       auto& shown = Gui()->helpTextOption;
                       if (a >= shown.size()) return std::nullopt;
                       for (auto& o : shown) o.hide = false;
                       return Label(shown[a].nameNum, shown[a].name);
                     }});
    }
  }
  return out;
}

TEST(EveryButtonLeadsSomewhere, TheMainMenu) {
  // A development build shows the developer's entries too.
  for (bool development : {false, true}) {
    harness::GameOptions options;
    options.developmentBuild = development;
    SCOPED_TRACE(development ? "development build" : "release build");
    ExpectAllAnswered(MainMenuButtons(options));
  }
}

TEST(EveryButtonLeadsSomewhere, TheNumberedDialogs) {
  auto h = GameHarness::Returning();
  const auto events = Gui()->actionEvents;
  h.reset();
  ExpectAllAnswered(Answers(
      "dialog", events.size(), [&](size_t n) { return events[n].event.answer; },
      [](GameHarness& g, size_t n) { g.cont()->EventStart(int(n)); }));
}

TEST(EveryButtonLeadsSomewhere, TheStoryEvents) {
  auto h = GameHarness::Returning();
  const auto events = quillow::EventsCont::use()->eventsBase.events;
  h.reset();
  ExpectAllAnswered(Answers(
      "story event", events.size(), [&](size_t n) { return events[n].answer; },
      [](GameHarness&, size_t n) { quillow::EventsCont::use()->eventsBase.events[n].Start(); }));
}

TEST(EveryButtonLeadsSomewhere, TheTutorialAndThePlainWindow) {
  auto h = GameHarness::Returning();
  const auto pages = Gui()->tutorial;
  const auto plain = Gui()->defaultOption;
  h.reset();
  ExpectAllAnswered(Answers(
      "tutorial page", pages.size(), [&](size_t n) { return pages[n].answer; },
      [](GameHarness&, size_t n) {
        Gui()->tutorialNum = int(n);
        Gui()->tutorial[n].Start();
      }));
  ExpectAllAnswered(Answers(
      "plain window", 1, [&](size_t) { return plain; },
      [](GameHarness&, size_t) { Gui()->SetText("A title", "A text"); }));
}

// The path of a scene object, from the top of the scene.
std::string PathOf(const engine::GameObject* o) {
  std::string path = o->name;
  for (const engine::GameObject* p = o->parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

TEST(EveryButtonLeadsSomewhere, TheMenusOfTheRoomObjects) {
  // Every entry and sub-entry of every clickable thing's menu, chosen in a room of its own.
  struct Entry {
    std::string object, where, message;
    int top, child;
  };
  std::vector<Entry> entries;
  {
    auto h = GameHarness::Returning();
    for (quillow::ClickObject* co : quillow::ClickObject::All()) {
      const std::string path = PathOf(co->gameObject());
      for (size_t i = 0; i < co->actions.size(); ++i) {
        const auto& top = co->actions[i];
        for (const std::string* m : {&top.message, &top.messageHimself})
          if (!m->empty()) entries.push_back({path, path + " entry " + std::to_string(i), *m, int(i), -1});
        for (size_t j = 0; j < top.actions.size(); ++j) {
          const auto& sub = top.actions[j];
          for (const std::string* m : {&sub.message, &sub.messageHimself})
            if (!m->empty())
              entries.push_back(
                  {path, path + " entry " + std::to_string(i) + "." + std::to_string(j), *m, int(i), int(j)});
        }
      }
    }
  }
  ASSERT_FALSE(entries.empty());
  std::ostringstream faults;
  for (const Entry& e : entries) {
    auto h = GameHarness::Returning();
    h->Frames(30);
    engine::GameObject* o = engine::GameObject::FindByPath(e.object);
    auto* co = o ? o->GetComponent<quillow::ClickObject>() : nullptr;
    if (!co) {
      faults << "\n  " << e.where << ": the object is gone";
      continue;
    }
    // A thing kept out of the room (a pet not bought yet) is brought in: its menu opens only there.
    if (!o->activeSelf()) o->SetActive(true);
    const size_t before = h->logs().size();
    if (e.child < 0)
      co->Action(co->actions[size_t(e.top)], e.top);
    else
      co->Action(co->actions[size_t(e.top)].actions[size_t(e.child)], e.child);
    h->Frames(3);
    bool received = true;
    for (size_t i = before; i < h->logs().size(); ++i) {
      const std::string& line = h->logs()[i].message;
      if (line.find("SendMessage " + e.message + " has no receiver") != std::string::npos ||
          line.find("Nothing in the game answers " + e.message + " yet") != std::string::npos)
        received = false;
    }
    const bool listed = NotInTheGameYet().count(e.message) > 0;
    if (!listed && !received) faults << "\n  " << e.where << ": " << e.message << " reaches no receiver";
    if (listed && received)
      faults << "\n  " << e.where << ": " << e.message << " is answered now; take it off the list";
    if (listed && !received && Gui()->helpText[1] != Localization::GetText(GUIManager::kNotInTheGameYet))
      faults << "\n  " << e.where << ": " << e.message << " does not say it is not in the game yet";
  }
  EXPECT_EQ(faults.str(), "") << "menu entries that lead nowhere:";
}

}  // namespace

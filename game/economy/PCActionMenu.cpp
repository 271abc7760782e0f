// The computer's menus: the desk's action menu kept true to the game, the texts of the
// computer's dialogs, and the messages the computer waits for.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/economy/PC.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"
#include "game/minigames/GameCont.h"
#include "game/room/ActionMenu.h"
#include "game/room/PCObject.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"

namespace quillow {

namespace {

// The dialogs of the computer among the numbered ones.
constexpr int kUpgradeEvent = 16, kVisionEvent = 31, kGamesInfoEvent = 27;

// Gives a pointer into the list, or null when the index is outside it, so menus with fewer entries
// are simply skipped. The pointer must not be kept once the list grows.
template <class V>
auto* At(V& list, int i) {
  return i >= 0 && size_t(i) < list.size() ? &list[size_t(i)] : nullptr;
}

const engine::Color kDelivered{0.1f, 0.9f, 0.1f, 1}, kOrdered{1, 235.0f / 255, 4.0f / 255, 1}, kWhite{1, 1, 1, 1};

}  // namespace

// The result may be null; the methods that use the menu check for that.
void PC::FindMenu() { co = gameObject()->GetComponent<ActionMenu>(); }

bool PC::MessageOpen() const {
  // guiManager is filled in by WriteEventDescriptions; before that the window is looked up
  // directly.
  TextWindow* gui = guiManager ? guiManager : TextWindow::Get();
  return gui && !gui->helpText[0].empty();
}

void PC::ShowShopAgain() {
  // The player's shop toggle sits the character down and turns the camera to the shop.
  if (c && c->player) c->player->gameObject()->SendMessage("Shop", 1, false);
}

// ActivatePC installs this as the `shown` callback of a VisionPCObject. It draws only while the
// shop is open, so it does not cover another activity's pictures.
void PC::RefreshShopPicture() {
  TextWindow* gui = guiManager ? guiManager : TextWindow::Get();
  if (gui && gui->shop) Shop();
}

// The texts that follow from the game's rules, and one food entry per food kind.
void PC::WriteEventDescriptions() {
  // For model 4 the offer quotes 4 for work (5 / 1.25), 32 for the internet and 64 for games,
  // taken from the same functions the game uses.
  guiManager = TextWindow::Get();
  if (guiManager)
    if (ActionEvents* offer = At(guiManager->actionEvents, kVisionEvent)) {
      // The holographic computer's offer.
      offer->event.text =
          T(903) + Cont::nl +
          FormatText(T(211), {FactorText(WorkFactor(0) / WorkFactor(4)), Cont::nl, FactorText(InternetFactor(4))}) +
          Cont::nl + FormatText(T(260), {FactorText(GamesFactor(4))});
      offer->event.textNum = 0;
    }
  // The entries are added only to an empty list, so calling this again does not double them.
  MainActions* food = co ? At(co->actions, kFood) : nullptr;
  DoorEvents* doors = DoorEvents::use();
  if (food && food->actions.empty() && doors)
    for (size_t i = 0; i < doors->eats.size(); ++i) {
      const EatClass& kind = doors->eats[i];
      ChildAction entry;
      entry.name = kind.name;
      entry.nameNum = kind.nameNum;
      entry.message = "EatOrder";
      // The entry's position, its message number and the index in doors->eats are the same number.
      // UpdateAction relies on this when it compares prices.
      entry.messageNum = int(i);
      entry.disableAction = false;
      food->actions.push_back(std::move(entry));
    }
}

// Called from ActivatePC, because both texts depend on the model in use.
void PC::SetEntryAbouts() {
  MainActions* leisure = co ? At(co->actions, kLeisure) : nullptr;
  if (!leisure) return;
  if (ChildAction* g = At(leisure->actions, kGames)) {
    g->about = ActionAbout(4);
    g->aboutNum = 0;
  }
  if (ChildAction* i = At(leisure->actions, kInternet)) i->about = ActionAbout(2);
}

void PC::MarkRunningAction() {
  if (!co || !c || !c->player) return;
  // 1 and 8 belong to the career entry, 2 and 4 to leisure. Other values leave both entries with
  // the number they had.
  const int running = c->player->cAction2;
  if (running == 1 || running == 8)
    if (MainActions* career = At(co->actions, kCareer)) career->num = running;
  if (running == 2 || running == 4)
    if (MainActions* leisure = At(co->actions, kLeisure)) leisure->num = running;
}

// Brings the whole menu in line with the saved game. Update calls it each frame while the computer
// is on, and it also runs at start-up and when the character reaches the desk, so it must give the
// same result when repeated.
void PC::UpdateAction() {
  if (!c) c = Cont::use();
  if (!co || !c) return;
  const GameData& d = c->data;
  TextWindow* gui = guiManager ? guiManager : TextWindow::Get();
  Localization* loc = Localization::use();
  const bool lightOn = !d.lOff;

  if (MainActions* leisure = At(co->actions, kLeisure)) {
    // The condition covers both tests: lights out or broken internet gives 0, otherwise 1. The
    // message below goes with it, empty for 1 and "Work" for 0.
    leisure->nextSelect = !lightOn || d.brokenInternet > 0 ? 0 : 1;
    leisure->message = leisure->nextSelect == 1 ? "" : "Work";
    if (ChildAction* g = At(leisure->actions, kGames)) {
      const PCObject* model = CurrentModel();
      // The model object's own setting decides; the rule by number stands in when that object is
      // missing.
      const bool support = model ? model->gameSupport : GamesAllowed(pcNum);
      g->enabled = support;
      g->aboutNum = support ? 0 : 259;
    }
  }

  if (MainActions* career = At(co->actions, kCareer)) {
    const int stage = d.wl ? d.wl->n : 0;
    // The same limit as in Learning: with 5 stages, stage 4 leaves nothing to learn.
    const bool learningLeft = stage < int(c->workStages.size()) - 1;
    career->nextSelect = learningLeft && lightOn && d.brokenInternet == 0 ? 1 : 0;
    const std::string message = career->nextSelect == 1 ? "" : "Work";
    career->message = message;
    career->messageHimself = message;
    career->disableAction = career->nextSelect != 1;
    const bool speedUp = d.speedTime > 0;
    // During the speed-up the first number is halved, so 10 is shown as "5". With the lights out
    // the text is empty.
    career->about = lightOn ? FormatText(T(40), {FactorText(c->GetWorkEarning(0) / (speedUp ? 2.0f : 1.0f)),
                                                 FactorText(WorkFactor()), Localization::CurrencySymbol()})
                            : "";
    if (ChildAction* work = At(career->actions, kWork)) work->about = career->about;
    ChildAction* learn = At(career->actions, kLearning);
    if (learn && career->nextSelect == 1) {
      // A stage of 600 with 200 done leaves 400, shown as 200 during the speed-up. A stage past
      // the list counts as 0 long.
      const float stageTime = size_t(stage) < c->workStages.size() ? c->workStages[size_t(stage)] : 0;
      float left = stageTime - (d.wl ? float(d.wl->t) : 0.0f);
      if (speedUp) left /= 2;
      learn->about = FormatText(T(326), {FactorText(WorkFactor()), loc ? loc->TextTimer(left, false, true) : "",
                                         FactorText(c->GetWorkEarning(1)), FactorText(c->GetWorkEarning(0))});
      learn->aboutNum = 0;
    }
    // While the character is learning, the running activity's box follows this text, so its
    // countdown keeps moving. Outside the branch above, the last text written is used.
    if (learn && gui && c->player && c->player->cAction2 == 8) gui->CurrentActionAbout = learn->about;
  }

  if (MainActions* food = At(co->actions, kFood)) {
    const bool ordered = d.eat && d.eat->o, delivered = d.eat && d.eat->s;
    food->hide = false;
    // An order on its way or delivered blocks a new one, and so do the lights being out; the entry
    // then carries "EatSelect".
    food->nextSelect = ordered || delivered ? 0 : lightOn ? 1 : 0;
    food->message = food->nextSelect == 1 ? "" : "EatSelect";
    DoorEvents* doors = DoorEvents::use();
    const std::vector<EatClass> none;
    const std::vector<EatClass>& eats = doors ? doors->eats : none;
    for (size_t i = 0; i < food->actions.size(); ++i)
      food->actions[i].enabled = i < eats.size() && d.money >= eats[i].price;
    // The saved food number is checked here because it indexes the list below. An unknown kind
    // leaves the description empty.
    const bool known = d.cEat >= 0 && size_t(d.cEat) < eats.size();
    food->aboutNum = 0;
    if (!(ordered || delivered) || !known)
      food->about.clear();
    else if (ordered)
      food->about = T(68);
    else
      food->about = T(eats[size_t(d.cEat)].aboutNum);
    // Delivered is tested first, so it wins over ordered: green for delivered, yellow for ordered,
    // white for neither.
    food->textColor = delivered ? kDelivered : ordered ? kOrdered : kWhite;
  }

  if (MainActions* spice = At(co->actions, kSpice)) spice->hide = !d.spice;

  // Comes after the separate entries and covers the whole top level: with the lights out none of
  // them is enabled.
  for (auto& entry : co->actions) entry.enabled = lightOn;

  // After the spice seller's visit (event 6 at state 2) the menu may carry the spice entry,
  // and the needs panel at the desk makes room for it.
  if (Player* p = c->player)
    if (PlayerSetting* desk = At(p->playerSettings, 2)) {
      // A saved list with fewer than 7 events counts as no visit yet.
      const bool moved = d.events && d.events->size() > 6 && (*d.events)[6] == 2;
      desk->guiCurrect.y = moved ? 0.35f : 0.85f;
    }
}

void PC::UpgradeEvent() {
  TextWindow* gui = guiManager ? guiManager : TextWindow::Get();
  if (!gui || !c) return;
  gui->ForceResetText();
  ActionEvents* offer = At(gui->actionEvents, kUpgradeEvent);
  if (!offer) return;
  // Asks for model 2 by number, so the offer quotes its current factor whichever computer is in
  // use.
  offer->event.text = FormatText(T(313), {FactorText(GamesFactor(2))});
  offer->event.textNum = 0;
  if (ChildEvent* buy = At(offer->event.answer, 0)) {
    // A price of 0 means the top level is reached, and the button then shows text 315. Otherwise
    // it names the next factor and its price, such as 16 and 8000.
    if (NextUpgradePrice() > 0) {
      buy->name =
          T(129) + Localization::space +
          FormatText(T(314), {FactorText(UpgradeFactor(UpgradeLevel() + 1)), std::to_string(NextUpgradePrice())});
      buy->nameNum = 0;
    } else {
      buy->name.clear();
      buy->nameNum = 315;
    }
  }
  // The shop gives way to the offer and opens again when it is closed.
  gui->shop = false;
  if (c->player) c->player->gameObject()->SendMessage("Shop", 0, false);
  // The texts are filled in before the event starts. hideShop is set afterwards, and Update uses
  // it to bring the shop back once no message is open.
  c->EventStart(kUpgradeEvent);
  hideShop = true;
}

void PC::GameAboutInfo() {
  TextWindow* gui = guiManager ? guiManager : TextWindow::Get();
  // Applies only while the character is playing games (activity 4).
  if (!gui || !c || !c->player || c->player->cAction2 != 4) return;
  std::vector<ChildEvent> options;
  ChildEvent miniGames = gui->CreateButton("", 614, "", kGamesInfoEvent);
  // The page about the games lists them, each with whether it can be played today.
  miniGames.action = [this](int) {
    // This runs when the button is pressed, not now, so the controller is checked again and the
    // list of games is built from their state at that moment.
    if (!c) return;
    std::string text = T(2671);
    if (GameCont* games = GameCont::use())
      for (const GameClass& g : games->games) text += "\n\u2022 " + T(g.nameNum) + ": " + T(g.stat ? 4655 : 4656);
    c->SetEventText(kGamesInfoEvent, text);
    c->EventStart(kGamesInfoEvent);
  };
  options.push_back(std::move(miniGames));
  // The new button comes first, followed by the window's default options.
  options.insert(options.end(), gui->defaultOption.begin(), gui->defaultOption.end());
  gui->SetOption(std::move(options));
  gui->backButton = true;
  gui->bigOptionButton = true;
}

}  // namespace quillow

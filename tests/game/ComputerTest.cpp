// The computer on the desk: its action menu, its models and their factors, the upgrade of
// the upgradable computer, the screen following the character, and the start-up resume.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/economy/ShopCategories.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"
#include "game/room/PCObject.h"
#include "game/room/VisionPCObject.h"
#include "game/room/slideshow.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;
using nlohmann::json;
using quillow::Cont;
using quillow::FormatText;
using quillow::GUIManager;
using quillow::Localization;
using quillow::PC;
using quillow::Player;

// Passed to the harness as the present moment, so timers and saved seconds give the same result on
// every run.
constexpr const char* kComputerNow = "2026-06-15 12:00:00";
// The desk's number among the character's places: it is compared with cAction and also indexes
// playerSettings.
constexpr int kComputerDesk = 2;

using quillow::T;

// A game saved a second before kComputerNow with these fields over full needs, run past the
// moment at start when poses are taken at once.
std::unique_ptr<GameHarness> ComputerStartFromSave(json save = json::object()) {
  // A test that brings its own "states" keeps them; the others start with 150000 in the three
  // needs, so that low needs do not disturb the check.
  if (!save.contains("states")) save["states"] = {150000.0, 150000.0, 150000.0};
  auto h = fixtures::StartSettled(save, 1, kComputerNow);
  // Texts put up during the start are dropped here, so what a test later reads in helpText comes
  // from its own steps.
  GUIManager::use()->ForceResetText();
  return h;
}

PC& Computer(GameHarness& h) { return *h.cont()->pc; }
Player& ComputerP(GameHarness& h) { return *h.cont()->player; }

// Starting the action does not seat the character at once: cAction changes some frames later,
// hence the wait of up to 600 frames. The function returns void because ASSERT_EQ needs that, and
// a failure here leaves this function but not the calling test.
void ComputerSitAtDesk(GameHarness& h) {
  ComputerP(h).StartAction(kComputerDesk);
  for (int i = 0; i < 600 && ComputerP(h).cAction != kComputerDesk; ++i) h.Frames(1);
  ASSERT_EQ(ComputerP(h).cAction, kComputerDesk);
  h.Frames(2);  // the computer notices the character on the next frame
}

// Puts a model on the desk without buying it. The number written to cUse becomes pcNum: 0 is the
// computer of a new game and the catalogue's entry i is model i + 1. Changing cUse alone is not
// enough, ActivatePC has to take it up.
void UseModel(GameHarness& h, int model) {
  (*h.cont()->data.shop)[2].cUse = model;
  Computer(h).ActivatePC();
}

// Each model has its own slideshow, so call this again after UseModel instead of keeping the old
// pointer. The result is null when there is no current model.
quillow::slideshow* Screen(GameHarness& h) {
  quillow::PCObject* model = Computer(h).CurrentModel();
  return model ? model->slideshowScreen : nullptr;
}

// ---------------------------------------------------------------------------------------
// The action menu

struct MenuCase {
  // One state of the game and the menu expected from it. A group whose nextSelect is 1 opens its
  // list; with 0 it sends its message instead, which is why the expected message follows from the
  // flags below.
  const char* name;
  json save;
  bool leisureOpens, careerOpens;
  int foodNextSelect;
  bool enabled;  // every top-level entry
};

// The parameterized cases run as States/DeskMenu. The plain TEST(DeskMenu, ...) cases share the
// name but not this class, so a fixture member added here would not reach them.
class DeskMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(DeskMenu, FollowsTheLightTheInternetTheCareerAndTheFood) {
  const MenuCase& k = GetParam();
  auto h = ComputerStartFromSave(k.save);
  Cont& c = *h->cont();
  PC& pc = Computer(*h);
  pc.UpdateAction();
  ASSERT_NE(pc.co, nullptr);
  auto& a = pc.co->actions;
  // Guards the indexing by group below: with a shorter menu the test stops here instead of reading
  // past the end.
  ASSERT_GE(a.size(), 4u);

  EXPECT_EQ(a[PC::kLeisure].nextSelect, k.leisureOpens ? 1 : 0);
  EXPECT_EQ(a[PC::kLeisure].message, k.leisureOpens ? "" : "Work");
  EXPECT_EQ(a[PC::kCareer].nextSelect, k.careerOpens ? 1 : 0);
  EXPECT_EQ(a[PC::kCareer].message, k.careerOpens ? "" : "Work");
  // The career group, when closed, tells two receivers: message goes to the character's side and
  // messageHimself to the computer's own object.
  EXPECT_EQ(a[PC::kCareer].messageHimself, k.careerOpens ? "" : "Work");
  EXPECT_EQ(a[PC::kCareer].disableAction, !k.careerOpens);
  EXPECT_EQ(a[PC::kFood].nextSelect, k.foodNextSelect);
  EXPECT_EQ(a[PC::kFood].message, k.foodNextSelect == 1 ? "" : "EatSelect");
  // Closed and disabled are different things. With the internet down the groups stay enabled and
  // answer with a message; with the light off every top-level entry is disabled as well.
  for (auto& entry : a) EXPECT_EQ(entry.enabled, k.enabled) << Localization::GetText(entry.nameNum);
  EXPECT_EQ(a[PC::kCareer].about.empty(), !k.enabled) << "the work text needs the light";
  EXPECT_TRUE(a[PC::kSpice].hide) << "no spice in the house";

  // The pressed group sends its message to the character when it does not open.
  GUIManager::use()->ForceResetText();
  auto* menu = pc.gameObject()->GetComponent<quillow::ClickObject>();
  ASSERT_EQ(static_cast<quillow::ActionMenu*>(menu), pc.co) << "the desk's menu is its clickable object";
  // Pressing the leisure group covers three outcomes: text 426 when the light is off, text 799
  // when the internet is down, and otherwise an opened list. The learningFinished case takes the
  // last one, since it closes the career and leaves leisure open.
  menu->Action(a[PC::kLeisure], PC::kLeisure);
  if (!k.leisureOpens && k.save.contains("lOff"))
    EXPECT_EQ(GUIManager::use()->helpText[1], T(426));
  else if (!k.leisureOpens)
    EXPECT_EQ(GUIManager::use()->helpText[1], T(799));
  else
    EXPECT_EQ(menu->cca, PC::kLeisure) << "its list opens";
  (void)c;
}

// The two kinds of trouble differ in the food group: without light it closes too, while a broken
// internet leaves it open. An order on its way or already delivered closes the food group alone.
// The first field becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    States, DeskMenu,
    ::testing::Values(MenuCase{"everythingWorks", json::object(), true, true, 1, true},
                      MenuCase{"lightOff", {{"lOff", true}}, false, false, 0, false},
                      MenuCase{"brokenInternet", {{"brokenInternet", 300.0}}, false, false, 1, true},
                      MenuCase{"learningFinished", {{"wl", {{"n", 9}, {"t", 0}}}}, true, false, 1, true},
                      MenuCase{"foodOrdered", {{"eat", {{"o", true}, {"t", 300.0}}}, {"cEat", 1}}, true, true, 0, true},
                      MenuCase{"foodDelivered", {{"eat", {{"s", true}}}, {"cEat", 2}}, true, true, 0, true}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(DeskMenu, TheFoodGroupTellsWhatIsOrderedOrDeliveredAndWhatCanBeBought) {
  auto h = ComputerStartFromSave({{"money", 30}});
  Cont& c = *h->cont();
  PC& pc = Computer(*h);
  auto* doors = quillow::DoorEvents::use();
  ASSERT_NE(doors, nullptr);
  // Taken once and read after several UpdateAction calls, so the test relies on the menu's entries
  // being rewritten in place and not built anew.
  auto& food = pc.co->actions[PC::kFood];
  ASSERT_EQ(food.actions.size(), doors->eats.size()) << "one entry per food kind";
  pc.UpdateAction();
  for (size_t i = 0; i < food.actions.size(); ++i) {
    // A price equal to the money still counts as affordable: with 30 in hand a dish for 30 is
    // enabled and one for 31 is not.
    EXPECT_EQ(food.actions[i].enabled, doors->eats[i].price <= 30) << i;
    EXPECT_EQ(food.actions[i].message, "EatOrder");
    // The entry's position is the number sent with EatOrder, so the entries must keep the order of
    // doors->eats.
    EXPECT_EQ(food.actions[i].messageNum, int(i));
  }
  EXPECT_TRUE(food.about.empty());
  EXPECT_EQ(food.textColor, (engine::Color{1, 1, 1, 1}));

  // An order on its way shows one fixed text, whatever was ordered. After delivery the text comes
  // from the kind itself, here eats[1], and the colour turns from yellow to green.
  c.data.eat->o = true;
  c.data.cEat = 1;
  pc.UpdateAction();
  EXPECT_EQ(food.about, T(68));
  EXPECT_EQ(food.textColor, (engine::Color{1, 235.0f / 255, 4.0f / 255, 1}));

  c.data.eat->o = false;
  c.data.eat->s = true;
  pc.UpdateAction();
  EXPECT_EQ(food.about, T(doors->eats[1].aboutNum));
  EXPECT_EQ(food.textColor, (engine::Color{0.1f, 0.9f, 0.1f, 1}));

  // The delivered flag is still set here, so UpdateAction does come to look up the kind. An index
  // outside doors->eats must give an empty text and not a read past the end.
  c.data.cEat = 99;  // not a food kind of this game
  pc.UpdateAction();
  EXPECT_TRUE(food.about.empty());

  c.data.spice = true;
  pc.UpdateAction();
  EXPECT_FALSE(pc.co->actions[PC::kSpice].hide);
}

TEST(DeskMenu, TheNeedsPanelAtTheDeskMovesAfterTheSpiceSellersVisit) {
  auto h = ComputerStartFromSave();
  Cont& c = *h->cont();
  Computer(*h).UpdateAction();
  EXPECT_FLOAT_EQ(ComputerP(*h).playerSettings[kComputerDesk].guiCurrect.y, 0.85f);
  // A fresh game may hold fewer than seven events. The list is lengthened with zeros so that index
  // 6 exists, and a longer list is left as it is.
  if (c.data.events->size() < 7) c.data.events->resize(7, 0);
  (*c.data.events)[6] = 2;
  Computer(*h).UpdateAction();
  EXPECT_FLOAT_EQ(ComputerP(*h).playerSettings[kComputerDesk].guiCurrect.y, 0.35f);
}

// ---------------------------------------------------------------------------------------
// The models and their factors

struct ModelCase {
  // The factors expected of one model. gamesFactor is filled in even where games is false, because
  // GamesFactor() answers 8 for those models too; it is the games flag that decides whether
  // playing changes anything.
  int model;
  const char* work;  // the work factor as the texts write it
  float workFactor, internetFactor, gamesFactor;
  bool games;
};

class ComputerModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ComputerModel, ItsFactorsReachTheNeedsAndTheTexts) {
  const ModelCase& k = GetParam();
  // Stage 0 with 100 already done gives the learning text a remaining time to show, namely
  // workStages[0] - 100.
  auto h = ComputerStartFromSave({{"wl", {{"n", 0}, {"t", 100}}}});
  Cont& c = *h->cont();
  PC& pc = Computer(*h);
  ComputerSitAtDesk(*h);
  UseModel(*h, k.model);
  EXPECT_EQ(pc.pcNum, k.model);
  // Exactly one model may be visible, so the loop also checks that the others were switched off.
  for (int m = 0; m < int(pc.pcs.size()); ++m)
    EXPECT_EQ(pc.pcs[size_t(m)]->gameObject()->activeSelf(), m == k.model) << "model " << m;
  EXPECT_FLOAT_EQ(PC::InternetCalmCoof(), k.internetFactor);
  EXPECT_FLOAT_EQ(pc.GamesFactor(), k.gamesFactor);

  // The texts of the menu.
  pc.UpdateAction();
  auto& leisure = pc.co->actions[PC::kLeisure];
  EXPECT_EQ(leisure.actions[PC::kInternet].about, FormatText(T(35), {PC::FactorText(k.internetFactor)}));
  EXPECT_EQ(leisure.actions[PC::kGames].enabled, k.games);
  // Text 259 is the line the catalogue also adds to the models without games, so the menu and the
  // shop agree.
  EXPECT_EQ(leisure.actions[PC::kGames].aboutNum, k.games ? 0 : 259);
  const auto& learn = pc.co->actions[PC::kCareer].actions[PC::kLearning];
  const float left = c.workStages[0] - float(c.data.wl->t);
  EXPECT_EQ(learn.about,
            FormatText(T(326), {k.work, Localization::use()->TextTimer(left, false, true),
                                PC::FactorText(c.GetWorkEarning(1)), PC::FactorText(c.GetWorkEarning(0))}));

  // The rates while working, browsing and playing.
  auto rates = [&] {
    return std::vector<float>{ComputerP(*h).states[0].coof, ComputerP(*h).states[1].coof, ComputerP(*h).states[2].coof};
  };
  // Measured after sitting down and choosing the model, so the ratios below hold the effect of the
  // activity alone.
  const auto before = rates();
  ComputerP(*h).Work(true);
  // Work multiplies all three rates by the same factor. On model 0 they become 5 times as large,
  // on model 4 only 1.25 times.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(rates()[size_t(i)] / before[size_t(i)], k.workFactor) << i;
  // The activity's factor has to be taken back before the next one starts, or the ratios against
  // before would contain both.
  ComputerP(*h).DisableAction();
  ComputerP(*h).Internet(true);
  // The minus sign means that the mood turns from falling to rising. On model 1 a rate of r
  // becomes -4r.
  EXPECT_FLOAT_EQ(rates()[2] / before[2], -k.internetFactor);
  ComputerP(*h).DisableAction();
  // No frame passes before the rate is read, so Games must change it in the part that runs as soon
  // as the coroutine is started.
  ComputerP(*h).StartCoroutine(ComputerP(*h).Games(true));
  // On a model without games the ratio stays 1: the attempt to play leaves the mood's rate
  // untouched.
  EXPECT_FLOAT_EQ(rates()[2] / before[2], k.games ? -k.gamesFactor : 1.0f);
  ComputerP(*h).DisableAction();
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(rates()[size_t(i)], before[size_t(i)]) << "all taken back";
}

// The internet factor doubles from model to model, 2 to 32, while the work factor falls from 5 to
// 1.25. Model 2 is listed with 8 for games because no upgrade has been bought in this save.
INSTANTIATE_TEST_SUITE_P(Models, ComputerModel,
                         ::testing::Values(ModelCase{0, "5", 5, 2, 8, true}, ModelCase{1, "2.5", 2.5f, 4, 8, false},
                                           ModelCase{2, "2.5", 2.5f, 8, 8, true},
                                           ModelCase{3, "1.25", 1.25f, 16, 8, false},
                                           ModelCase{4, "1.25", 1.25f, 32, 64, true}),
                         [](const auto& tc) { return "model" + std::to_string(tc.param.model); });

TEST(ComputerModel, TheCatalogueAndTheHologramOfferDescribeEachModel) {
  auto h = ComputerStartFromSave();
  const auto& computers = Computer(*h).item[2].item;
  ASSERT_GE(computers.size(), 3u);
  const std::string nl = "\n";
  // The first number is the gain in work over model 0 and the second the internet factor. Entry 0
  // is model 1: 5 / 2.5 = 2, and 4. Entry 2 is model 3: 5 / 1.25 = 4, and 16.
  EXPECT_EQ(computers[0].about, FormatText(T(211), {"2", nl, "4"}) + nl + T(259));
  // The upgradable model is described by the 32 its games reach after the last upgrade, not by the
  // 8 it starts with.
  EXPECT_EQ(computers[1].about, FormatText(T(211), {"2", nl, "8"}) + nl + FormatText(T(260), {"32"}));
  EXPECT_EQ(computers[2].about, FormatText(T(211), {"4", nl, "16"}) + nl + T(259));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(computers[size_t(i)].aboutNum, 0);
  const auto& offer = GUIManager::use()->actionEvents[31].event;
  // The offer follows the same pattern for model 4: 5 / 1.25 = 4 for work, 32 for the internet and
  // 64 for games.
  EXPECT_EQ(offer.text, T(903) + nl + FormatText(T(211), {"4", nl, "32"}) + nl + FormatText(T(260), {"64"}));
  const auto& pillows = Computer(*h).item[0].item;
  ASSERT_EQ(pillows.size(), 5u);
  // The feather pillow holds a companion of any kind, the silk one a friendly one.
  for (size_t i : {0u, 1u, 3u}) EXPECT_EQ(pillows[i].about, T(446));
  EXPECT_EQ(pillows[2].about, T(446) + nl + T(1108));
  EXPECT_EQ(pillows[4].about, T(446) + nl + T(1126));
}

TEST(ComputerModel, UsingABoughtComputerPutsItOnTheDesk) {
  auto h = ComputerStartFromSave();
  PC& pc = Computer(*h);
  // The shop's entry 2 is the third computer for sale. As model 0 is not sold, it stands on the
  // desk as model 3.
  EXPECT_TRUE(quillow::ShopCategories::Use(*h->cont(), 2, 2, quillow::UseFrom::Shop));
  EXPECT_EQ(pc.pcNum, 3);
  EXPECT_TRUE(pc.pcs[3]->gameObject()->activeSelf());
  EXPECT_FALSE(pc.pcs[0]->gameObject()->activeSelf());
}

// ---------------------------------------------------------------------------------------
// The upgrade of the upgradable computer

void Settle(GameHarness& h) { h.Frames(120); }

TEST(ComputerUpgrade, EachLevelCostsItsFactorTimesFiveHundredAndRaisesTheGames) {
  // Enough for both upgrades: 16 * 500 = 8000 leaves 22000, then 32 * 500 = 16000 leaves 6000.
  auto h = ComputerStartFromSave({{"money", 30000}});
  Cont& c = *h->cont();
  PC& pc = Computer(*h);
  // Three factors, 8, 16 and 32, make two purchases, because the first belongs to the computer as
  // bought. That is why pcUpg ends at 2.
  ASSERT_EQ(pc.upgradeCoof.size(), 3u);
  UseModel(*h, 2);
  GUIManager* gui = GUIManager::use();
  // A reference to the shared event: its text and answers are rewritten for each level, so the
  // same variable shows the new offer later on.
  auto& offer = gui->actionEvents[16].event;

  pc.UpgradeEvent();
  EXPECT_EQ(offer.text, FormatText(T(313), {"8"}));
  EXPECT_EQ(offer.answer[0].name, T(129) + " " + FormatText(T(314), {"16", "8000"}));
  EXPECT_TRUE(pc.hideShop);
  EXPECT_EQ(gui->helpText[0], Localization::GetText(offer.nameNum)) << "the offer is shown";

  // Sent as a message to check that the name "Upgrade" reaches the code; the later purchases call
  // UpgradePC directly.
  c.gameObject()->SendMessage("Upgrade");  // the offer's answer
  Settle(*h);
  EXPECT_EQ(c.data.money, 22000);
  EXPECT_EQ(c.data.pcUpg, 1);
  EXPECT_FLOAT_EQ(pc.GamesFactor(), 16);
  EXPECT_EQ(offer.text, FormatText(T(313), {"16"})) << "the offer is shown again for the next level";
  EXPECT_EQ(offer.answer[0].name, T(129) + " " + FormatText(T(314), {"32", "16000"}));

  c.UpgradePC();
  Settle(*h);
  EXPECT_EQ(c.data.money, 6000);
  EXPECT_EQ(c.data.pcUpg, 2);
  EXPECT_EQ(offer.answer[0].nameNum, 315) << "fully upgraded";

  c.UpgradePC();
  Settle(*h);
  EXPECT_EQ(c.data.money, 6000) << "nothing is left to upgrade";
  EXPECT_EQ(c.data.pcUpg, 2);

  // Playing on it now lifts the mood 32 times.
  ComputerSitAtDesk(*h);
  // Taken at the desk before playing starts, so the ratio below is that of the games alone.
  const float mood = ComputerP(*h).states[2].coof;
  ComputerP(*h).StartCoroutine(ComputerP(*h).Games(true));
  EXPECT_FLOAT_EQ(ComputerP(*h).states[2].coof / mood, -32);
}

TEST(ComputerUpgrade, WithoutEnoughMoneyTheShortageIsShownAndNothingChanges) {
  // One less than the 8000 the first upgrade costs, the closest amount that must still be refused.
  auto h = ComputerStartFromSave({{"money", 7999}});
  Cont& c = *h->cont();
  UseModel(*h, 2);
  GUIManager::use()->ForceResetText();
  c.UpgradePC();
  Settle(*h);
  EXPECT_EQ(c.data.money, 7999);
  EXPECT_EQ(c.data.pcUpg, 0);
  EXPECT_FLOAT_EQ(Computer(*h).GamesFactor(), 8);
  EXPECT_EQ(GUIManager::use()->helpText[0], T(2500)) << "the not-enough-money dialog";
}

// ---------------------------------------------------------------------------------------
// The computer follows the character

TEST(ComputerPower, RunsWhileTheCharacterSitsAtItAndNeedsTheLight) {
  auto h = ComputerStartFromSave();
  PC& pc = Computer(*h);
  // Makes sure that the computer is off because nobody is there, before the same flags are checked
  // with the character seated.
  ASSERT_NE(ComputerP(*h).cAction, kComputerDesk);
  EXPECT_FALSE(pc.startPC);
  ASSERT_NE(pc.pcLight, nullptr);
  EXPECT_FALSE(pc.pcLight->enabled());

  ComputerSitAtDesk(*h);
  EXPECT_TRUE(pc.startPC);
  EXPECT_TRUE(pc.pcLight->enabled());
  ASSERT_NE(pc.CurrentModel()->screen, nullptr);
  EXPECT_EQ(pc.CurrentModel()->screen->playing(), "startPC");
  EXPECT_FLOAT_EQ(pc.CurrentModel()->ScreenMaterial()->GetColor("_Color").a, 1) << "the screen is lit";

  ComputerP(*h).StartAction(0);
  // Leaving takes time as well. The loop waits until the desk is no longer the current place, and
  // two more frames let the computer notice it.
  for (int i = 0; i < 600 && ComputerP(*h).cAction == kComputerDesk; ++i) h->Frames(1);
  h->Frames(2);
  EXPECT_FALSE(pc.startPC);
  EXPECT_FALSE(pc.pcLight->enabled());
  EXPECT_EQ(pc.CurrentModel()->screen->playing(), "endPC");
  EXPECT_FLOAT_EQ(pc.CurrentModel()->ScreenMaterial()->GetColor("_Color").a, 0) << "the screen is dark";

  // Cut while the character is away: sitting down still succeeds, so the failure to start is due
  // to the light and not to a missing character.
  h->cont()->data.lOff = true;
  ComputerSitAtDesk(*h);
  EXPECT_FALSE(pc.startPC) << "no electricity, no computer";
  EXPECT_FALSE(pc.pcLight->enabled());
}

TEST(ComputerPower, TheScreenShowsTheSequenceOfTheActivity) {
  auto h = ComputerStartFromSave();
  PC& pc = Computer(*h);
  ComputerSitAtDesk(*h);
  quillow::slideshow* screen = Screen(*h);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->running());

  pc.Work();
  EXPECT_TRUE(screen->running());
  EXPECT_EQ(screen->tex, pc.code);
  // One frame lets the first picture reach the material. The 15 frames after it must cover more
  // than the 0.2 second interval.
  EXPECT_FLOAT_EQ(screen->interval, 0.2f);
  // The pictures change on the screen one after another.
  auto* material = pc.CurrentModel()->ScreenMaterial();
  ASSERT_NE(material, nullptr);
  h->Frames(1);
  const std::string first = material->mainTexture()->name;
  h->Frames(15);
  EXPECT_NE(material->mainTexture()->name, first);

  pc.Learning();
  // The learning show counts its own pictures twice and the code once, starting with learning and
  // going over to code at index learning.size(). With 3 learning and 4 code pictures that is 10 in
  // all, with code from index 3.
  ASSERT_EQ(screen->tex.size(), 2 * pc.learning.size() + pc.code.size());
  EXPECT_EQ(screen->tex.front(), pc.learning.front());
  EXPECT_EQ(screen->tex[pc.learning.size()], pc.code.front());
  EXPECT_FLOAT_EQ(screen->interval, 0.3f);

  pc.ResetScreen();
  EXPECT_FALSE(screen->running());
  EXPECT_EQ(material->mainTexture()->name, "computer/idle");

  // A computer without games shows its idle picture instead.
  UseModel(*h, 1);
  // The screen is fetched again in the check because the model was changed just above; the earlier
  // pointer belongs to model 0.
  pc.Games();
  EXPECT_FALSE(Screen(*h)->running());

  // Without light or with the internet down, work shows nothing.
  UseModel(*h, 0);
  h->cont()->data.brokenInternet = 100;
  pc.Work();
  EXPECT_FALSE(Screen(*h)->running());
}

// The activity saved at the desk starts again on the screen when the game starts.
struct ResumeCase {
  // The saved activity and the interval its show runs at. The four intervals differ, so a matching
  // interval also tells that the right show was started.
  int action;
  float interval;
};

class ComputerResume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ComputerResume, TheSavedActivityIsOnTheScreenAtStart) {
  const ResumeCase k = GetParam();
  // The save names the activity but not the place; the game itself must conclude that the
  // character sits at the desk. Stage 0 keeps learning unfinished, which the case with action 8
  // needs.
  auto h = ComputerStartFromSave({{"action", k.action}, {"wl", {{"n", 0}, {"t", 0}}}});
  PC& pc = Computer(*h);
  EXPECT_EQ(ComputerP(*h).cAction, kComputerDesk);
  EXPECT_EQ(ComputerP(*h).cAction2, k.action);
  EXPECT_TRUE(pc.isLoaded);
  EXPECT_TRUE(pc.startPC);
  quillow::slideshow* screen = Screen(*h);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->running());
  EXPECT_FLOAT_EQ(screen->interval, k.interval);
  // The menu marks the running activity.
  const int group = k.action == 1 || k.action == 8 ? PC::kCareer : PC::kLeisure;
  // The group's num carries the activity's own number: 1 and 8 are marked in the career group, 2
  // and 4 in the leisure group.
  EXPECT_EQ(pc.co->actions[size_t(group)].num, k.action);
}

INSTANTIATE_TEST_SUITE_P(Activities, ComputerResume,
                         ::testing::Values(ResumeCase{1, 0.2f}, ResumeCase{2, 1.5f}, ResumeCase{4, 0.06f},
                                           ResumeCase{8, 0.3f}),
                         [](const auto& tc) { return "action" + std::to_string(tc.param.action); });

TEST(ComputerResume, NothingRunsOnTheScreenWhenTheCharacterWasElsewhere) {
  // Action 3 does not belong to the desk. isLoaded must become true all the same: loading is
  // complete even when there is nothing to resume.
  auto h = ComputerStartFromSave({{"action", 3}});
  PC& pc = Computer(*h);
  EXPECT_TRUE(pc.isLoaded);
  EXPECT_FALSE(pc.startPC);
  EXPECT_FALSE(Screen(*h)->running());
}

// ---------------------------------------------------------------------------------------
// The games' information

TEST(GameAboutInfo, WhilePlayingTheInformationOffersThePageAboutTheMiniGames) {
  auto h = ComputerStartFromSave();
  PC& pc = Computer(*h);
  GUIManager* gui = GUIManager::use();
  pc.GameAboutInfo();
  // The list may be empty at this point, so that is tested before its first option is read.
  EXPECT_TRUE(gui->helpTextOption.empty() || gui->helpTextOption[0].nameNum != 614) << "only while playing";

  ComputerSitAtDesk(*h);
  ComputerP(*h).StartCoroutine(ComputerP(*h).Games(true));
  h->Frames(2);
  ASSERT_EQ(ComputerP(*h).cAction2, 4);
  // Puts up the information of the running activity first, so that GameAboutInfo has a text to add
  // its option to.
  gui->SetText(gui->CurrentActionName, gui->CurrentActionAbout);
  pc.GameAboutInfo();
  ASSERT_GE(gui->helpTextOption.size(), 2u);
  EXPECT_EQ(gui->helpTextOption[0].nameNum, 614);
  EXPECT_EQ(gui->helpTextOption[1].message, gui->defaultOption[0].message) << "beside the close button";
  EXPECT_TRUE(gui->backButton);
  EXPECT_TRUE(gui->bigOptionButton);
  ASSERT_TRUE(gui->helpTextOption[0].action);
  // Presses the option the way a button would, by calling its handler with its own number.
  gui->helpTextOption[0].action(gui->helpTextOption[0].messageNum);
  h->Frames(2);
  EXPECT_NE(gui->helpText[1].find(T(2671)), std::string::npos) << gui->helpText[1];
  EXPECT_NE(gui->helpText[1].find(T(4643) + ": "), std::string::npos) << "each game with whether it can be played";
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Every entry of the desk's menu reaches something that answers it

TEST(DeskMenu, EveryEntryReachesAReceiver) {
  // Built beside the computer in the same piece of work; listed until it has landed.
  const std::set<std::string> comingWithTheConsumables = {"UseSpice"};
  // Spice and money are given so that the menu is checked in a game where those entries have
  // something to work with.
  auto h = ComputerStartFromSave({{"spice", true}, {"money", 1000}});
  Cont& c = *h->cont();
  PC& pc = Computer(*h);
  ComputerSitAtDesk(*h);
  // Failures are collected instead of stopping at the first one, so a single run names every entry
  // without a receiver.
  std::vector<std::string> unanswered;
  // An entry passes when its message is empty, awaited, or accepted by its receiver. An empty
  // controller means the Cont object, otherwise the receiver is found by path, and a path that
  // leads nowhere counts as unanswered. A messageNum of -1 is sent as 1.
  auto check = [&](const quillow::ObjectAction& e, const std::string& where) {
    if (!e.message.empty() && !comingWithTheConsumables.count(e.message)) {
      engine::GameObject* receiver =
          e.controller.empty() ? c.gameObject() : engine::GameObject::FindByPath(e.controller);
      if (!receiver || !receiver->SendMessage(e.message, e.messageNum == -1 ? 1 : e.messageNum, false))
        unanswered.push_back(where + ": " + e.message);
    }
    if (!e.messageHimself.empty() && !pc.gameObject()->SendMessage(e.messageHimself, e.messageHimselfNum, false))
      unanswered.push_back(where + " (the computer): " + e.messageHimself);
    // A message may open a dialog; it is closed so that the next entry meets the same empty
    // screen.
    GUIManager::use()->ForceResetText();
  };
  // Both states of the groups: opening their lists and sending their message.
  for (bool lightOff : {false, true}) {
    // UpdateAction has to follow the change, since it is what switches the groups between opening
    // a list and sending a message.
    c.data.lOff = lightOff;
    pc.UpdateAction();
    for (size_t i = 0; i < pc.co->actions.size(); ++i) {
      const auto& group = pc.co->actions[i];
      check(group, "entry " + std::to_string(i));
      for (size_t j = 0; j < group.actions.size(); ++j)
        check(group.actions[j], "entry " + std::to_string(i) + "." + std::to_string(j));
    }
  }
  EXPECT_TRUE(unanswered.empty()) << ::testing::PrintToString(unanswered);
}

// ---------------------------------------------------------------------------------------
// The shop gives way to a message and comes back

TEST(ComputerShop, TheShopOpensAgainWhenTheUpgradeOfferIsClosedWhileTheComputerRuns) {
  auto h = ComputerStartFromSave({{"money", 100}});
  PC& pc = Computer(*h);
  UseModel(*h, 2);
  ComputerSitAtDesk(*h);
  // Shared with the handler below, which lives on the character. The harness is destroyed after
  // this variable, so the handler keeps the list alive by owning a part of it.
  auto opened = std::make_shared<std::vector<int>>();
  ComputerP(*h).OnMessage("Shop", [opened](const engine::MessageArg& a) { opened->push_back(a.AsInt()); });

  // Only the flag is set, so no opening is recorded and the first message in the list is the
  // closing one, 0.
  GUIManager::use()->shop = true;
  pc.UpgradeEvent();
  EXPECT_FALSE(GUIManager::use()->shop) << "the offer closes the shop";
  ASSERT_EQ(*opened, std::vector<int>{0});
  // The shop must not come back by itself while the offer is up, so several frames pass before the
  // list is checked for a second message.
  h->Frames(5);
  EXPECT_TRUE(pc.hideShop) << "waits while the offer is open";
  EXPECT_EQ(opened->size(), 1u);

  // Closing the text is the signal: on the next frame the computer sees it gone, clears hideShop
  // and sends Shop with 1.
  GUIManager::use()->ForceResetText();
  h->Frames(1);
  EXPECT_FALSE(pc.hideShop);
  EXPECT_EQ(*opened, (std::vector<int>{0, 1}));
}

// ---------------------------------------------------------------------------------------
// The holographic computer

TEST(HolographicComputer, FloatsAtTheHeadWhileOnAndGoesBackWhenClosed) {
  auto h = ComputerStartFromSave();
  PC& pc = Computer(*h);
  UseModel(*h, 4);
  auto* vision = dynamic_cast<quillow::VisionPCObject*>(pc.CurrentModel());
  ASSERT_NE(vision, nullptr);
  ASSERT_NE(vision->_object, nullptr);
  ASSERT_NE(vision->_keyboard, nullptr);
  // Noted before the computer is switched on, because the hologram then moves to the head; the end
  // of the test compares against this place.
  const glm::vec3 home = vision->_object->transform.localPosition;

  ComputerSitAtDesk(*h);
  ASSERT_TRUE(pc.startPC);
  engine::GameObject* head = engine::GameObject::FindByPath(vision->headPath);
  ASSERT_NE(head, nullptr);
  const glm::vec3 offset = vision->_positionPreferences.at(0).localPosition;
  // The distance is taken in world axes, so the offset is expected as it stands, without the
  // head's turn.
  const glm::vec3 at = vision->_object->transform.position() - head->transform.position();
  EXPECT_NEAR(at.x, offset.x, 1e-4);
  EXPECT_NEAR(at.y, offset.y, 1e-4);
  EXPECT_NEAR(at.z, offset.z, 1e-4);
  h->Frames(40);
  auto* material = vision->ScreenMaterial();
  // Half is the end value of the fade, not a point on the way; the 40 frames before it let the
  // fade finish.
  EXPECT_FLOAT_EQ(material->GetFloat("_Transparency"), 0.5f) << "faded in";

  pc.Work();
  EXPECT_TRUE(vision->_keyboard->gameObject()->activeSelf()) << "work shows the keyboard";
  EXPECT_EQ(material->GetColor("_HoloColor"), vision->_workHologram.colors.at("_HoloColor"));
  pc.Internet();
  // The keyboard appears at once when work starts but is given 70 frames to go away, so checking
  // right after Internet() would be too early.
  h->Frames(70);
  EXPECT_FALSE(vision->_keyboard->gameObject()->activeSelf()) << "browsing needs no keyboard";
  pc.ShopObject(true);
  EXPECT_FALSE(vision->_object->activeSelf()) << "the shop's view hides the hologram";
  pc.ShopObject(false);
  EXPECT_TRUE(vision->_object->activeSelf());

  ComputerP(*h).StartAction(0);
  for (int i = 0; i < 600 && ComputerP(*h).cAction == kComputerDesk; ++i) h->Frames(1);
  // Switching off also takes time: the fade back to 0 must be over before the place and the
  // transparency are compared.
  h->Frames(40);
  EXPECT_FALSE(pc.startPC);
  EXPECT_EQ(vision->_object->transform.localPosition, home) << "back on the desk";
  EXPECT_FLOAT_EQ(material->GetFloat("_Transparency"), 0) << "faded out";
}

// ---------------------------------------------------------------------------------------
// Delivered food at the desk

TEST(ComputerArrival, DeliveredFoodIsSetOutWhenTheCharacterComesUnlessItIsEating) {
  auto h = ComputerStartFromSave({{"eat", {{"s", true}}}, {"cEat", 1}});
  Cont& c = *h->cont();
  PC& pc = Computer(*h);
  auto* doors = quillow::DoorEvents::use();
  ASSERT_GT(doors->eats.size(), 1u);
  // A small room of food objects and a bag, as the desk's content places them.
  engine::GameObject* room = engine::GameObject::FindByPath("Room");
  ASSERT_NE(room, nullptr);
  engine::GameObject* table = room->CreateChild("TestFood");
  engine::GameObject* meal = table->CreateChild("Meal");
  engine::GameObject* bag = table->CreateChild("Bag");
  // Hidden by hand so that its appearing proves the delivery was set out. The bag stays visible,
  // as it must until then.
  meal->SetActive(false);
  // Both paths are pointed at the objects made above. The index is 1 because the save's cEat is 1,
  // and ObjectAnswer goes by that kind.
  doors->eats[1].obj = "Room/TestFood/Meal";
  pc.bag = "Room/TestFood/Bag";

  ComputerP(*h).eatStat = true;
  pc.gameObject()->SendMessage("ObjectAnswer");
  EXPECT_FALSE(meal->activeSelf()) << "not while the character eats";
  EXPECT_TRUE(bag->activeSelf());

  // The delivered flag was not used up by the first call, so the food is still waiting and the
  // second call swaps the bag for the meal.
  ComputerP(*h).eatStat = false;
  pc.gameObject()->SendMessage("ObjectAnswer");
  EXPECT_TRUE(meal->activeSelf());
  EXPECT_FALSE(bag->activeSelf());

  c.data.eat->s = false;
  // The previous step left the meal visible, so it is hidden again; otherwise the last check could
  // not tell whether this call showed it.
  meal->SetActive(false);
  pc.ObjectAnswer();
  EXPECT_FALSE(meal->activeSelf()) << "nothing delivered, nothing set out";
}

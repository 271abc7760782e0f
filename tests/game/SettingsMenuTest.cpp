// The settings menu's graphics level, screen shape and links: each press steps on, is stored,
// applied and shown on its entry; a stored choice is applied at start.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "game/controller/Cont.h"
#include "game/data/SettingsKeys.h"
#include "game/text/Localization.h"
#include "game/text/TextNumber.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::GUIManager;
using quillow::Localization;

using quillow::T;
// Looks the entry up afresh on each call, so a check after a press sees the name as it is then.
// at() throws if the menu has no such entry. In these tests entry 6 carries the graphics level and
// entry 7 the screen shape, counted from 0.
const quillow::PlayerAction& SettingsEntry(size_t i) { return GUIManager::use()->menuButtons.at(0).submenu.at(i); }

TEST(SettingsMenu, TheGraphicsEntryStepsThroughTheLevelsStoringAndApplyingEach) {
  auto h = GameHarness::Returning();
  quillow::Cont* c = h->cont();
  // Two of the room's objects stand for a touch of the top level and its plain stand-in.
  auto* fine = engine::GameObject::FindByPath("Room/Window/Curtains");
  auto* plain = engine::GameObject::FindByPath("Room/FuseBox");
  ASSERT_TRUE(fine && plain);
  // The lists are replaced with one object each, so the two activeSelf() checks below are enough
  // to follow what a level shows and hides.
  c->highLevelGraphics = {"Room/Window/Curtains"};
  c->otherLevelGraphics = {"Room/FuseBox"};
  int changed = 0;
  c->GraphicsChanged = [&] { ++changed; };
  ASSERT_EQ(c->levelGraphics, 1) << "the first start's level";

  struct Step {
    int level, frameRate;
    bool fineShown;
  };
  for (const Step& step : {Step{2, 120, true}, Step{0, 30, false}, Step{1, 60, false}}) {
    SCOPED_TRACE(step.level);
    c->ChangeGraphics();
    EXPECT_EQ(c->levelGraphics, step.level);
    // The fallback of -1 is no level, so a level that was never stored cannot pass for a stored 0.
    EXPECT_EQ(h->engine().settings().GetInt(quillow::SettingsKey::kGraphicsLevel, -1), step.level);
    EXPECT_EQ(h->engine().qualityLevel, step.level);
    EXPECT_EQ(h->engine().targetFrameRate, step.frameRate);
    EXPECT_EQ(fine->activeSelf(), step.fineShown);
    EXPECT_EQ(plain->activeSelf(), !step.fineShown);
    // The level names are consecutive texts: level 2 gives 607 + 2 = 609, level 0 gives 607.
    EXPECT_EQ(SettingsEntry(6).name, T(223) + ":" + Localization::Space() + T(607 + step.level));
  }
  EXPECT_EQ(changed, 3);
}

TEST(SettingsMenu, TheScreenShapeGoesRoundItsListAndIsStoredOnlyWhenStepped) {
  auto h = GameHarness::Returning();
  quillow::Cont* c = h->cont();
  ASSERT_EQ(c->orientations.size(), 3u);
  EXPECT_FALSE(SettingsEntry(7).hide) << "a desktop window has a shape to choose";
  EXPECT_EQ(SettingsEntry(7).name, T(228) + ":" + Localization::Space() + "Auto Rotation");
  c->ChangeOrientation(1);
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Landscape);
  EXPECT_EQ(h->engine().settings().GetInt(quillow::SettingsKey::kOrientation, -1), 1);
  c->ChangeOrientation(1);
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
  EXPECT_EQ(SettingsEntry(7).name, T(228) + ":" + Localization::Space() + "Portrait");
  c->ChangeOrientation(1);  // past the last one: back to the first
  EXPECT_EQ(c->cOrient, 0);
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::AutoRotation);
  EXPECT_EQ(SettingsEntry(7).name, T(228) + ":" + Localization::Space() + "Auto Rotation");
  // Going round writes 0 to the store; the choice is not removed, or the fallback of -1 would come
  // back here.
  EXPECT_EQ(h->engine().settings().GetInt(quillow::SettingsKey::kOrientation, -1), 0);
}

TEST(SettingsMenu, StoredChoicesAreAppliedAtStart) {
  auto h = GameHarness::Returning();
  // Both values differ from what a first start gives, level 1 and shape 0, so the checks cannot
  // pass on defaults. They are stored before the restart because the start is what applies them.
  h->StoreInt(quillow::SettingsKey::kGraphicsLevel, 0);
  h->StoreInt(quillow::SettingsKey::kOrientation, 2);
  h->Restart();
  EXPECT_EQ(h->cont()->levelGraphics, 0);
  EXPECT_EQ(h->engine().targetFrameRate, 30);
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
  EXPECT_EQ(SettingsEntry(6).name, T(223) + ":" + Localization::Space() + T(607));
}

TEST(SettingsMenu, ALinkOpensItsAddressOrSaysWhyNot) {
  auto h = GameHarness::Returning();
  std::vector<std::string> opened;
  std::string refusal;
  // Takes the place of the real opener, so no browser starts. It holds refusal by reference: while
  // that is empty the call succeeds, and once the test fills it in, the same hook fails with that
  // text as the error.
  h->engine().openUrl = [&](const std::string& url, std::string& error) {
    opened.push_back(url);
    error = refusal;
    return refusal.empty();
  };
  h->cont()->OpenSite(1);
  h->cont()->OpenSite(5);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://quillow.example/",
                                              "mailto:developers@quillow.example?subject=Quillow"}));
  // An opened link leaves no message; the help text is for the refused case.
  EXPECT_EQ(GUIManager::use()->helpText[1], "");

  refusal = "xdg-open is not installed";
  h->cont()->OpenSite(1);
  h->Frames(30);
  const std::string& shown = GUIManager::use()->helpText[1];
  EXPECT_NE(shown.find("xdg-open is not installed"), std::string::npos) << "the reason is shown: " << shown;
  EXPECT_NE(shown.find("https://quillow.example/"), std::string::npos) << "and the address, to copy: " << shown;

  // A link the game has no page for says so, and opens nothing.
  opened.clear();
  // The hook still refuses at this point, but it must not even be called: opened stays empty and a
  // different text appears.
  h->cont()->OpenSite(7);
  h->Frames(30);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(h->gui().HasText(T(GUIManager::kNotInTheGameYet)));
}

}  // namespace

/*
 * Starts the game under two device languages, freezes it and checks that the freeze scene draws
 * its picture, its texts and its button. The expected texts are looked up in the running game, so
 * they follow the language under test.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/controller/Cont.h"
#include "game/text/Localization.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::Localization;

TEST(FreezeScreen, ShowsItsPictureAndTheTextsOfThePlayersLanguage) {
  for (const char* language : {"English", "Russian"}) {
    SCOPED_TRACE(language);
    GameHarness h({.deviceLanguage = language});
    h.StartGame();
    h.Frames(60);
    h.cont()->Freeze();
    h.Frames(3);
    ASSERT_EQ(h.activeScene(), "FreezeScene");
    const std::string title = Localization::GetText(630), body = Localization::GetText(631);
    // An empty title would weaken the text check below without failing it.
    ASSERT_FALSE(title.empty());
    EXPECT_TRUE(h.gui().HasText(title + "\n" + body));
    EXPECT_TRUE(h.gui().HasButton(Localization::GetText(632)));
    const auto* picture = h.gui().Find("gui/snowflake");
    ASSERT_NE(picture, nullptr) << "the picture is drawn, not its name";
    EXPECT_EQ(picture->kind, engine::GuiWidgetKind::Texture);
    EXPECT_FALSE(h.gui().HasText("gui/snowflake"));
  }
}

}  // namespace

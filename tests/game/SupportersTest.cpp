// The supporters window: the list comes from the game server once per process, and shows
// those who paid more than 899, largest first, the biggest in gold.
#include <string>

#include <gtest/gtest.h>

#include "StandInServer.h"
#include "game/controller/Cont.h"
#include "game/online/Supporters.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/ui/GUIManager.h"

namespace {

using harness::GameHarness;
using quillow::BoostyManager;
using quillow::Cont;
using quillow::GUIManager;
using quillow::Localization;

// Entries sit on the edges of the rules: 899 is left out while 899.01 is in, and 8990 stays plain
// while 9000 is gold. A payment that is not a number drops its entry, but a missing id or
// subscription does not. Nine entries thus give seven lines.
constexpr const char* kList = R"({"data":[
  {"username":"exactly899","payments":899,"boosty_id":1,"subscribed":true},
  {"username":"small","payments":899.01,"boosty_id":2,"subscribed":true},
  {"username":"gold","payments":9000,"boosty_id":3,"subscribed":true},
  {"username":"edge8990","payments":8990,"boosty_id":4,"subscribed":false},
  {"username":"mid","payments":"lots","boosty_id":5},
  {"username":"b","payments":1500},
  {"username":"c","payments":1500},
  {"username":"d","payments":1000},
  {"username":"e","payments":950}
 ],"total":9,"source":"quillow-server","cache_expires_in":3600})";

class SupportersTest : public ::testing::Test {
 protected:
  // The fetched list is static and outlives a game, so it is cleared before and after each test.
  // The server starts before the game, so requests go to it from the beginning.
  void SetUp() override {
    BoostyManager::Reset();
    ASSERT_TRUE(server.Start());
    h = GameHarness::Returning();
  }
  void TearDown() override {
    // The game ends before the state is cleared and before the server member is destroyed.
    h.reset();
    BoostyManager::Reset();
  }

  // The menu entry: the list is asked for and the window opens.
  void OpenSupporters() {
    h->cont()->GetBoosty();
    h->cont()->EventStart(Cont::kSupportersEvent);
  }
  GUIManager* Gui() { return GUIManager::use(); }

  StandInServer server;
  std::unique_ptr<GameHarness> h;
};

TEST_F(SupportersTest, ShowsThoseAbove899LargestFirstTheBiggestInGold) {
  // The answer must be set before the window opens, as a path without one gets a 404.
  server.Answer("/boostySubscribers.php", kList);
  OpenSupporters();
  ASSERT_TRUE(FramesUntil(*h, [&] { return BoostyManager::hasData; }));
  h->Frames(1);

  const std::string head = quillow::FormatText(Localization::GetText(948), {"\n"}) + "\n";
  const std::string body = Gui()->helpText[1];
  // This has to be fatal: with a body shorter than the heading, the substr below could throw.
  ASSERT_EQ(body.substr(0, head.size()), head);
  // Equal payments may come in either order.
  const std::string list = body.substr(head.size());
  EXPECT_TRUE(list == "<color=#FFD700><b>1. gold</b></color>\n2. edge8990\n3. b\n4. c\n5. d\n6. e\n7. small\n" ||
              list == "<color=#FFD700><b>1. gold</b></color>\n2. edge8990\n3. c\n4. b\n5. d\n6. e\n7. small\n")
      << list;
  // Seven shown: a window of 7 × 0.5 + 2, truncated.
  EXPECT_EQ(Gui()->windowSize, 5);
  EXPECT_EQ(Gui()->helpText[0], Localization::GetText(2750));
}

TEST_F(SupportersTest, TheListIsFetchedOncePerProcess) {
  server.Answer("/boostySubscribers.php", kList);
  OpenSupporters();
  ASSERT_TRUE(FramesUntil(*h, [&] { return BoostyManager::hasData; }));
  // Clearing the window first makes sure the text found later was written by the second opening,
  // from the list already held.
  Gui()->ResetText();
  h->Frames(10);

  OpenSupporters();
  h->Frames(10);
  EXPECT_EQ(server.Received("/boostySubscribers.php").size(), 1u);
  EXPECT_NE(Gui()->helpText[1].find("1. gold"), std::string::npos);

  // Also in the next room, after the scene has been loaded again.
  h->Restart();
  OpenSupporters();
  h->Frames(10);
  EXPECT_EQ(server.Received("/boostySubscribers.php").size(), 1u);
  EXPECT_NE(Gui()->helpText[1].find("1. gold"), std::string::npos);
}

TEST_F(SupportersTest, AFailedLoadSaysSoAndTheNextAskTriesAgain) {
  struct Case {
    const char* body;
    int status;
  };
  // Two kinds of failure, an error status and a good status with an unreadable body, must end in
  // the same message. Counting from before gives one request per ask, so the totals go 0 to 1,
  // then 1 to 2.
  for (Case c : {Case{"", 503}, Case{"<html>not json</html>", 200}}) {
    SCOPED_TRACE(c.body);
    const size_t before = server.Received("/boostySubscribers.php").size();
    server.Answer("/boostySubscribers.php", c.body, c.status);
    OpenSupporters();
    ASSERT_TRUE(FramesUntil(*h, [&] { return Gui()->helpText[1] == Localization::GetText(276); }));
    EXPECT_FALSE(BoostyManager::hasData);
    EXPECT_FALSE(BoostyManager::isLoading);
    EXPECT_EQ(server.Received("/boostySubscribers.php").size(), before + 1);
  }
  server.Answer("/boostySubscribers.php", kList);
  OpenSupporters();
  ASSERT_TRUE(FramesUntil(*h, [&] { return BoostyManager::hasData; }));
}

TEST_F(SupportersTest, AListArrivingLateLeavesAnotherDialogAlone) {
  server.Answer("/boostySubscribers.php", kList);
  OpenSupporters();
  // Replaces the supporters window while the request is still under way. The list is still stored
  // when it arrives, and the extra frame gives it the chance to overwrite the text, which it must
  // not do.
  h->cont()->ShowMessage("Something else", "its own text");
  ASSERT_TRUE(FramesUntil(*h, [&] { return BoostyManager::hasData; }));
  h->Frames(1);
  EXPECT_EQ(Gui()->helpText[1], "its own text");
}

}  // namespace

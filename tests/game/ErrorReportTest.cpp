// An unhandled error stops saving and random events and goes to the game server as a bug
// report with the saved game; the server's answer decides whether the report dialog opens,
// where the player may comment, read the developer's answer or quit.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "StandInServer.h"
#include "engine/Routine.h"
#include "game/controller/Cont.h"
#include "game/controller/GameFlags.h"
#include "game/online/ErrorReport.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"
#include "game/ui/Logs.h"

namespace {

using harness::GameHarness;
using nlohmann::json;
using quillow::GUIManager;
using quillow::Localization;
using quillow::Logs;
using quillow::ReportAnswer;

TEST(ReportAnswerTest, ReadsNumberFlagAndAnswer) {
  struct Case {
    const char* body;
    int id;
    bool ignore;
    const char* answer;
  };
  const Case cases[] = {
      {"17;;", 17, false, ""},
      {"17;ignorebug;", 17, true, ""},
      {"5;;Fixed in the next version", 5, false, "Fixed in the next version"},
      {"8;ignorebug;but read this", 8, true, "but read this"},
      {"12", 12, false, ""},
      {"", 0, false, ""},
      {"x1;;a", 0, false, "a"},
      {"3;IGNOREBUG;", 3, false, ""},
      {"99999999999;;", 0, false, ""},
  };
  for (const Case& c : cases) {
    ReportAnswer a = ReportAnswer::Parse(c.body);
    EXPECT_EQ(a.reportID, c.id) << c.body;
    EXPECT_EQ(a.ignorebug, c.ignore) << c.body;
    EXPECT_EQ(a.devanswer, c.answer) << c.body;
  }
}

TEST(MainErrorTest, IsTheReportShapeWithoutQuotes) {
  quillow::MainError report{"1.2.3", "Linux", {{quillow::DeleteCh(R"(can't read "pl")"), "Cont.Update"}}};
  EXPECT_EQ(report.ToJson(),
            R"({"version":"1.2.3","platform":"Linux","errors":[{"name":"cant read pl","stack":"Cont.Update"}]})");
}

engine::Routine Fail(std::string what) {
  throw std::runtime_error(what);
  co_return;
}

// A returning player's room with the stand-in server taking the reports.
class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    h = GameHarness::Returning();
    ASSERT_NE(Logs::use, nullptr);
  }
  void TearDown() override {
    h.reset();
    quillow::gameFlags.gameError = false;
  }

  // An exception escapes a routine of the game controller, as a fault in the game would.
  void Throw(const std::string& what) { h->cont()->StartCoroutine(Fail(what)); }
  // Past the moment errors are collected, and until the report's answer has been read.
  bool ReportAnswered() {
    h->Frames(30);
    const bool answered = FramesUntil(*h, [&] { return h->Logged("ResetBug") || Dialog(); });
    h->Frames(30);  // the window fades in
    return answered;
  }
  bool Dialog() { return Gui()->helpText[0] == Localization::GetText(2550); }
  GUIManager* Gui() { return GUIManager::use(); }
  std::string Button(size_t i) {
    const auto& b = Gui()->helpTextOption.at(i);
    return b.nameNum != 0 ? Localization::GetText(b.nameNum) : b.name;
  }

  StandInServer server;
  std::unique_ptr<GameHarness> h;
};

TEST_F(ErrorReportTest, TheSameErrorTwiceIsOneReportWithTheSaveAndOpensTheDialog) {
  server.Answer("/report/reg.php", "17;;");
  const std::string saved = h->Setting("pl");
  Throw("index out of range");
  Throw("index out of range");

  // Nothing is saved and no random event starts while the error stands.
  EXPECT_TRUE(quillow::gameFlags.gameError);
  h->cont()->data.money += 1000;
  h->cont()->Save();
  EXPECT_EQ(h->Setting("pl"), saved);

  ASSERT_TRUE(FramesUntil(*h, [&] {
    h->Frames(1);
    return Dialog();
  }));
  ASSERT_EQ(server.Received("/report/reg.php").size(), 1u);
  const ReceivedRequest report = server.Received("/report/reg.php")[0];
  EXPECT_EQ(report.method, "POST") << "a long game's save does not fit in an address";
  const json sent = json::parse(report.fields.at("log"));
  ASSERT_EQ(sent.at("errors").size(), 1u);
  EXPECT_EQ(sent["errors"][0]["name"], "index out of range");
  EXPECT_FALSE(sent["errors"][0]["stack"].get<std::string>().empty());
  // The record as it stood when the error happened, not the last good save.
  EXPECT_EQ(json::parse(report.fields.at("save")).at("money"), h->cont()->data.money);
  EXPECT_EQ(report.fields.at("l"), Localization::use()->saveName);
  // The save travels with the report but never into the log.
  for (const auto& line : h->logs()) EXPECT_EQ(line.message.find(report.fields.at("save")), std::string::npos);

  // The dialog blocks the menu; it offers a comment and quitting.
  EXPECT_TRUE(Gui()->blockButton);
  EXPECT_TRUE(quillow::gameFlags.gameError);
  EXPECT_EQ(Button(0), Localization::GetText(300) + " " + Localization::GetText(305));
  EXPECT_EQ(Button(1), Localization::GetText(92));
}

TEST_F(ErrorReportTest, ACommentGoesWithTheReportNumberAsTyped) {
  server.Answer("/report/reg.php", "17;;");
  server.Answer("/report/addComments.php", "ok");
  Throw("bad state");
  ASSERT_TRUE(ReportAnswered());
  ASSERT_TRUE(Dialog());

  ASSERT_TRUE(h->gui().Press(Button(0)));
  h->Frames(3);
  EXPECT_TRUE(Logs::use->addComments);
  EXPECT_EQ(Gui()->helpText[1], Localization::GetText(311) + "17\n" + Localization::GetText(304));
  ASSERT_EQ(Button(0), Localization::GetText(302));

  // One character is no comment: nothing is sent.
  Logs::use->comments = "x";
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press(Button(0)));
  h->Frames(3);
  EXPECT_TRUE(server.Received("/report/addComments.php").empty());

  Logs::use->comments = "ate & slept = crash";
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press(Button(0)));
  h->Frames(1);
  EXPECT_EQ(Button(0), Localization::GetText(299));
  ASSERT_TRUE(FramesUntil(*h, [&] { return Button(0) == Localization::GetText(303); }));
  const auto comments = server.Received("/report/addComments.php");
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].fields.at("id"), "17");
  EXPECT_EQ(comments[0].fields.at("comments"), "ate & slept = crash");
}

TEST_F(ErrorReportTest, ARefusedCommentCanBeSentAgain) {
  server.Answer("/report/reg.php", "4;;");
  server.Answer("/report/addComments.php", "commentserror");
  Throw("bad state");
  ASSERT_TRUE(ReportAnswered());
  Logs::use->AddComments();
  Logs::use->comments = "it froze";
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press(Localization::GetText(302)));
  ASSERT_TRUE(FramesUntil(*h, [&] { return Button(0) == Localization::GetText(301); }));
  server.Answer("/report/addComments.php", "ok");
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press(Localization::GetText(301)));
  ASSERT_TRUE(FramesUntil(*h, [&] { return Button(0) == Localization::GetText(303); }));
  EXPECT_EQ(server.Received("/report/addComments.php").size(), 2u);
}

TEST_F(ErrorReportTest, TheDevelopersAnswerIsShown) {
  server.Answer("/report/reg.php", "9;;Update the game, it is fixed");
  Throw("bad state");
  ASSERT_TRUE(ReportAnswered());
  ASSERT_EQ(Button(0), Localization::GetText(306));
  ASSERT_TRUE(h->gui().Press(Button(0)));
  h->Frames(3);
  EXPECT_EQ(Gui()->helpText[1],
            Localization::GetText(311) + "9\n" + Localization::GetText(308) + "\nUpdate the game, it is fixed");
  EXPECT_EQ(Button(0), Localization::GetText(302));  // and a comment may follow
}

TEST_F(ErrorReportTest, AnIgnoredRefusedOrLostReportLetsTheGameGoOn) {
  struct Case {
    const char* body;
    int status;
  };
  for (Case c : {Case{"17;ignorebug;", 200}, Case{"reporterror", 200}, Case{"", 500}}) {
    SCOPED_TRACE(c.body);
    TearDown();
    server.Answer("/report/reg.php", c.body, c.status);
    h = GameHarness::Returning();
    Throw("bad state");
    ASSERT_TRUE(ReportAnswered());
    EXPECT_FALSE(quillow::gameFlags.gameError);
    EXPECT_FALSE(Dialog());
    EXPECT_FALSE(Gui()->blockButton);
    // Saving is back.
    h->cont()->data.money = 4321;
    h->cont()->Save();
    EXPECT_EQ(json::parse(h->Setting("pl")).at("money"), 4321);
    // A second error after that sends no second report.
    const size_t sent = server.Received("/report/reg.php").size();
    Throw("again");
    h->Frames(60);
    EXPECT_EQ(server.Received("/report/reg.php").size(), sent);
  }
}

TEST_F(ErrorReportTest, APlayersOwnReportCarriesTheCommentAndLeavesTheGameAsItWas) {
  server.Answer("/report/reg.php", "31;;");
  server.Answer("/report/addComments.php", "ok");
  Logs::use->OpenReport();
  h->Frames(30);
  ASSERT_TRUE(Dialog());
  EXPECT_TRUE(Logs::use->addComments);

  // The field has the keyboard at once: the player types straight away.
  h->gui().Type("the cat vanished");
  h->Frames(2);
  ASSERT_EQ(Logs::use->comments, "the cat vanished");
  ASSERT_TRUE(h->gui().Press(Localization::GetText(302)));
  ASSERT_TRUE(FramesUntil(*h, [&] { return Button(0) == Localization::GetText(303); }));
  const auto reports = server.Received("/report/reg.php");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(json::parse(reports[0].fields.at("log")).at("errors").empty());
  EXPECT_FALSE(reports[0].fields.at("save").empty());
  const auto comments = server.Received("/report/addComments.php");
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].fields.at("id"), "31");
  EXPECT_EQ(comments[0].fields.at("comments"), "the cat vanished");
  EXPECT_FALSE(quillow::gameFlags.gameError);
  EXPECT_FALSE(Gui()->blockButton);

  // Closing the dialog takes the comment field with it.
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press(Localization::GetText(2903)));
  h->Frames(30);
  EXPECT_FALSE(Dialog());
  EXPECT_FALSE(Logs::use->addComments);
}

TEST_F(ErrorReportTest, OnlyUnhandledExceptionsAreCaptured) {
  engine::Log::Error("a plain error line");
  engine::Log::Exception("an exception without a stack trace", "");
  h->Frames(60);
  EXPECT_FALSE(quillow::gameFlags.gameError);
  EXPECT_TRUE(server.Received("/report/reg.php").empty());
}

}  // namespace

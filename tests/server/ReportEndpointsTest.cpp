// Bug reports and comments under report/, with the whole save in the query.

#include <sstream>

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"
#include "server/src/AdminCommands.h"
#include "server/src/Database.h"

namespace qserver::test {
namespace {

// Drives report/reg.php and report/addComments.php over HTTP and checks both the answer text and
// the rows left in the database. A test builds a report with ReportJson, sends it with Send and
// cuts the answer up with Parts. The first part is the report's number, which then serves as the
// id for Stored, for a comment or for an admin command. The suite shares one server and one
// database, so the tests use different error messages and compare numbers with each other, not
// with fixed values.
class QServerReports : public SharedServerTest {
 protected:
  static std::string ReportJson(const std::string& message) {
    nlohmann::ordered_json report;
    report["version"] = "1.2.3";
    report["platform"] = "Linux";
    // The outer braces make a list holding one object with a name and a stack. With one pair
    // fewer, "errors" would be the object itself and not a list.
    report["errors"] = {{{"name", message}, {"stack", "at Cont.Update ()\nat Player.Tick ()"}}};
    return report.dump();
  }

  std::string Send(const std::string& report, const std::string& save = "{}") {
    return Server().GetText("/report/reg.php", {{"log", report}, {"save", save}, {"l", "English"}});
  }

  // What the database holds for the report: its save and its comments.
  std::pair<std::string, std::vector<std::string>> Stored(std::int64_t id) {
    std::string save;
    std::vector<std::string> comments;
    // Opens the database a second time, beside the running server's own handle. An id with no row
    // gives an empty save and no comments, not an error.
    Database::Open(Server().DatabasePath())->Read([&](Connection& db) {
      {
        // The inner block destroys this query before the next one is prepared on the same
        // connection.
        auto query = db.Prepare("SELECT save FROM reports WHERE id = ?1");
        query.Bind(1, id);
        if (query.Step()) save = query.Bytes(0);
      }
      auto query = db.Prepare("SELECT text FROM comments WHERE report_id = ?1 ORDER BY id");
      query.Bind(1, id);
      while (query.Step()) comments.push_back(query.Text(0));
    });
    return {save, comments};
  }

  // getline yields nothing after a final ";", so "7;;" splits into "7" and "" and the loop below
  // adds the third part. An answer without a leading number, such as "reporterror", makes the
  // callers' stoll throw, which fails the test.
  static std::vector<std::string> Parts(const std::string& answer) {
    std::vector<std::string> out;
    std::stringstream in(answer);
    for (std::string part; std::getline(in, part, ';');) out.push_back(part);
    while (out.size() < 3) out.emplace_back();
    return out;
  }
};

TEST_F(QServerReports, AReportIsAnsweredWithItsNumberAndTwoEmptyParts) {
  const std::string first = Send(ReportJson("NullReferenceException: first"));
  const std::string second = Send(ReportJson("NullReferenceException: second"));
  auto a = Parts(first);
  auto b = Parts(second);
  // Compares the whole answer, because Parts pads short ones: a bare "7" would also come out as
  // three parts.
  EXPECT_EQ(first, a[0] + ";;");
  EXPECT_GT(std::stoll(a[0]), 0);
  // Holds only while no other report reaches the shared server between the two sends.
  EXPECT_EQ(std::stoll(b[0]), std::stoll(a[0]) + 1);
}

TEST_F(QServerReports, TheWholeSaveArrivesEvenWhenItFillsAMebibyteOfQuery) {
  // The literal "%41" and "+" catch a value decoded twice, which would come back as "A" and a
  // space. The "&" and "=" would cut the field short if they were sent unencoded.
  std::string save = R"({"a":"x&y=z","b":"+ %41 Привет"})";
  // Percent-encoding makes each of these three bytes: about 1 MiB in the query.
  while (save.size() < 330000) save += "{&=}";
  const std::string answer = Send(ReportJson("OutOfMemory"), save);
  const auto id = std::stoll(Parts(answer)[0]);
  EXPECT_EQ(Stored(id).first, save);
}

TEST_F(QServerReports, ABrokenReportIsAnsweredReporterror) {
  // In turn: text that is not JSON, JSON that is not an object, and an object whose "errors" is
  // not a list.
  for (const std::string report : {"{not json", "[1,2]", R"({"errors": "oops"})"}) {
    // Uses Get and not GetText, which would itself fail the test on a status other than 200.
    auto result = Server().Get("/report/reg.php", {{"log", report}, {"save", ""}, {"l", "English"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400) << report;
    EXPECT_EQ(result->body, "reporterror") << report;
  }
  // Here the log field is absent altogether, not merely malformed.
  auto missing = Server().GetRaw("/report/reg.php?save=1");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->body, "reporterror");
}

TEST_F(QServerReports, TheDevelopersReplyReachesLaterReportsOfTheSameErrors) {
  const std::string errors = ReportJson("IndexOutOfRange: in the shop");
  const auto first = std::stoll(Parts(Send(errors))[0]);
  std::ostringstream out, err;
  // The command works on the database directly while the server runs, so the reply has to be found
  // there when the next report comes in.
  ASSERT_EQ(RunAdminCommand({AdminCommand::Kind::AnswerReport, {std::to_string(first), "Fixed in 1.3; update please"}},
                            Server().DatabasePath(), out, err),
            0)
      << err.str();

  // The same errors get a new number, yet carry the reply given to the first one: replies follow
  // the errors, not the report's number.
  auto again = Parts(Send(errors));
  EXPECT_GT(std::stoll(again[0]), first);
  EXPECT_EQ(again[1], "");
  EXPECT_EQ(again[2], "Fixed in 1.3, update please");  // a ";" would split the answer
  EXPECT_EQ(Parts(Send(ReportJson("another error")))[2], "");

  ASSERT_EQ(
      RunAdminCommand({AdminCommand::Kind::IgnoreReport, {std::to_string(first)}}, Server().DatabasePath(), out, err),
      0);
  // The ignore mark comes in the second part, the developer's reply in the third.
  EXPECT_EQ(Parts(Send(errors))[1], "ignorebug");
  // An unknown report number makes the command return 1 instead of 0.
  EXPECT_EQ(RunAdminCommand({AdminCommand::Kind::IgnoreReport, {"999999"}}, Server().DatabasePath(), out, err), 1);
}

TEST_F(QServerReports, ACommentWithAmpersandArrivesWhole) {
  const auto id = std::stoll(Parts(Send(ReportJson("comment me")))[0]);
  // Sent raw, the "&" would end the field after "food " and the "+" would arrive as a space.
  const std::string comment = "it broke when I bought food & drink = 2 items + 50% off?";
  EXPECT_EQ(Server().GetText("/report/addComments.php", {{"id", std::to_string(id)}, {"comments", comment}}), "ok");
  EXPECT_EQ(Stored(id).second, std::vector<std::string>{comment});
}

TEST_F(QServerReports, CommentsThatCannotBeKeptAreAnsweredCommentserror) {
  const auto id = std::to_string(std::stoll(Parts(Send(ReportJson("refused comments")))[0]));
  // The first three fail on the id, the last two on the text: empty, or 5000 characters long.
  const std::vector<Fields> refused = {
      {{"id", "999999999"}, {"comments", "no such report"}},
      {{"id", "12abc"}, {"comments", "not a number"}},
      {{"id", "-1"}, {"comments", "negative"}},
      {{"id", id}, {"comments", ""}},
      {{"id", id}, {"comments", std::string(5000, 'x')}},
  };
  for (const auto& query : refused) {
    // GetText also expects status 200, so these refusals show only in the text. The request below,
    // with no comments field at all, gets 400.
    EXPECT_EQ(Server().GetText("/report/addComments.php", query), "commentserror") << query[0].second;
  }
  auto missing = Server().GetRaw("/report/addComments.php?id=" + id);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 400);
  EXPECT_EQ(missing->body, "commentserror");
  // Three of the refused requests named this real report, so a comment stored in spite of its
  // refusal would show up here.
  EXPECT_TRUE(Stored(std::stoll(id)).second.empty());
}

}  // namespace
}  // namespace qserver::test

namespace qserver::test {
namespace {

// A long game's save is longer than any address the server takes: the same fields come as a
// form, and the report and its comment are stored just the same.
TEST_F(QServerReports, AReportWithALongSaveComesAsAFormAndIsKeptWhole) {
  std::string save = R"({"log":")" + std::string(60000, 'x') + R"("})";
  const std::string answer =
      Server().PostText("/report/reg.php", {{"log", ReportJson("Overflow")}, {"save", save}, {"l", "English"}});
  const auto id = std::stoll(Parts(answer)[0]);
  ASSERT_GT(id, 0) << answer;
  EXPECT_EQ(Server().PostText("/report/addComments.php", {{"id", std::to_string(id)}, {"comments", "after a week"}}),
            "ok");
  const auto [kept, comments] = Stored(id);
  EXPECT_EQ(kept, save);
  EXPECT_EQ(comments, (std::vector<std::string>{"after a week"}));
  // The address form still works for what fits in it.
  EXPECT_GT(std::stoll(Parts(Send(ReportJson("Short")))[0]), id);
}

}  // namespace
}  // namespace qserver::test

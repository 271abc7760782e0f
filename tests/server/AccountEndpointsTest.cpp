// The account endpoints under sync/, over real HTTP: the answers and status words the
// game relies on, and what is (and is not) stored.

#include <algorithm>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"

namespace qserver::test {
namespace {

// Posts form fields to the account endpoints over HTTP and compares the body of each answer with
// the exact text expected. The tests reach the server through Server() and register accounts of
// their own under logins from UniqueLogin. After a request that should or should not change
// something, they usually read the account back with Info, so a correct answer with a wrong stored
// state still fails. Refusals mostly arrive as words such as "logerror" or "userexists" in the
// body; PostText is enough for those, while Post is used where the HTTP status matters.
class QServerAccounts : public SharedServerTest {
 protected:
  // Returns the body unparsed: the new counter as decimal text, "1" after the first upload, or
  // "logerror" when the credentials are refused. Callers therefore compare strings. s1 carries the
  // save and s2 its date.
  std::string Upload(const std::string& login, const std::string& password, const std::string& s1,
                     const std::string& s2) {
    return Server().PostText("/sync/set.php?p=1", {{"log", login}, {"pass", password}, {"s1", s1}, {"s2", s2}});
  }
};

TEST_F(QServerAccounts, RegistrationWithAnEmptyPasswordIsAnsweredWithAChosenOne) {
  const std::string login = UniqueLogin("newcomer");
  // The answer itself is returned, so a refusal would land in password too; "logerror" has 8
  // characters and "userexists" 10, and both fail the length check of 12.
  const std::string password = Server().RegisterAccount(login, "");

  EXPECT_EQ(password.size(), 12u);
  // The lambda takes unsigned char because std::isalnum is undefined for negative values, which a
  // plain char can hold.
  EXPECT_TRUE(std::all_of(password.begin(), password.end(), [](unsigned char c) { return std::isalnum(c); }))
      << password;
  // The answer is the password that now opens the account.
  EXPECT_EQ(Server().Info(login, password)["login"], login);
  // A second account must not be given the same password, which rules out a fixed one.
  EXPECT_NE(Server().RegisterAccount(UniqueLogin("newcomer"), ""), password);
}

TEST_F(QServerAccounts, RegistrationWithAPasswordConfirmsIt) {
  const std::string login = UniqueLogin("chooser");
  // The spaces have to survive form encoding and come back as spaces, neither trimmed nor turned
  // into plus signs.
  EXPECT_EQ(Server().RegisterAccount(login, "my own pass"), "my own pass");
  EXPECT_EQ(Server().Info(login, "my own pass")["login"], login);
}

TEST_F(QServerAccounts, ATakenLoginIsAnsweredUserexists) {
  const std::string login = UniqueLogin("taken");
  const std::string first = Server().RegisterAccount(login);
  EXPECT_EQ(Server().RegisterAccount(login), "userexists");
  // The login alone decides: offering another password changes neither the refusal nor the
  // password already stored.
  EXPECT_EQ(Server().RegisterAccount(login, "other"), "userexists");
  // The first owner's password still opens it.
  EXPECT_EQ(Server().Info(login, first)["login"], login);
}

TEST_F(QServerAccounts, LoginsTheGameCannotKeepAreRefused) {
  // The byte 0xff occurs nowhere in valid UTF-8, so the last entry is malformed although it is
  // only eight bytes long.
  const std::vector<std::string> unusable = {
      "",                    // nothing to log in with
      "semi;colon",          // the game keeps "login;password;counter"
      "tab\there",           // control characters
      std::string(65, 'x'),  // past the limit
      "bad\xff"
      "utf8",
  };
  for (const auto& login : unusable) {
    EXPECT_EQ(Server().RegisterAccount(login), "logerror") << login;
  }
  // A semicolon in the password would break the game's "login;password;counter" text just as one
  // in the login does, so it is refused with the same word.
  EXPECT_EQ(Server().RegisterAccount(UniqueLogin("pw"), "pass;word"), "logerror");
}

TEST_F(QServerAccounts, ALoginWithAmpersandAndEqualsArrivesIntact) {
  // Splitting the body after decoding instead of before would cut this login at its first '&' and
  // read the "&pass=x" at its end as a second password field.
  const std::string login = UniqueLogin("al&ice=") + "&pass=x";
  // '+' and space must stay distinct, and the literal "%20" must not be decoded a second time into
  // a space.
  const std::string password = Server().RegisterAccount(login, "p&ss=w+rd %20");
  EXPECT_EQ(password, "p&ss=w+rd %20");

  auto info = Server().Info(login, "p&ss=w+rd %20");
  EXPECT_EQ(info["login"], login);
  // Neither half of it names an account of its own.
  EXPECT_EQ(Server().PostText("/sync/getInfo.php", {{"log", login.substr(0, login.find('&'))}, {"pass", password}}),
            "logerror");
}

TEST_F(QServerAccounts, AccountRequestsWithWrongCredentialsAreAnsweredLogerror) {
  const std::string login = UniqueLogin("guarded");
  const std::string password = Server().RegisterAccount(login);
  // A wrong password and an unknown login get the same word, so the answer does not tell whether a
  // login exists.
  const std::vector<std::pair<std::string, std::string>> wrong = {
      {login, password + "x"},
      {login, ""},
      {UniqueLogin("nobody"), password},
      {"", ""},
  };
  const std::vector<std::string> endpoints = {"/sync/getInfo.php", "/sync/set.php?p=1", "/sync/getNum.php?p=1",
                                              "/sync/chpass.php?p=1", "/sync/chlog.php?p=1"};
  for (const auto& endpoint : endpoints) {
    for (const auto& [log, pass] : wrong) {
      // One set of fields covers what all five endpoints require. Without the extra ones, an
      // endpoint could answer 400 for a missing field and the credentials would not be what is
      // tested.
      Fields fields = {{"log", log}, {"pass", pass}, {"s1", "x"}, {"s2", "y"}, {"npass", "n"}, {"nlog", "n"}};
      EXPECT_EQ(Server().PostText(endpoint, fields), "logerror") << endpoint << " " << log;
    }
  }
}

TEST_F(QServerAccounts, AccountInformationHasTheGamesFieldsInOrder) {
  const std::string login = UniqueLogin("info");
  const std::string password = Server().RegisterAccount(login);

  const std::string fresh = Server().PostText("/sync/getInfo.php", {{"log", login}, {"pass", password}});
  // ordered_json keeps the keys in the order of the text; plain nlohmann::json sorts them by name
  // and would hide a change of order.
  auto info = nlohmann::ordered_json::parse(fresh);
  std::vector<std::string> keys;
  for (const auto& item : info.items()) keys.push_back(item.key());
  // No counter before the first upload: the game reads it as empty and keeps its own save.
  EXPECT_EQ(keys, (std::vector<std::string>{"login", "telegram_id", "yandex_id", "address", "skip_points", "rebirths",
                                            "push_enabled", "s1", "s2", "s3"}));
  // An account with no Telegram link has the key with an empty string, not null and not a missing
  // key.
  EXPECT_EQ(info["telegram_id"], "");
  EXPECT_EQ(info["push_enabled"], false);
  EXPECT_EQ(info["skip_points"], 0);

  EXPECT_EQ(Upload(login, password, "{}", "date"), "1");
  auto after = Server().Info(login, password);
  EXPECT_EQ(after["syncCount"], "1");
  // The type matters as well as the value: the counter is sent as "1" in quotes, not as the number
  // 1.
  EXPECT_TRUE(after["syncCount"].is_string());
}

TEST_F(QServerAccounts, AnUploadIsStoredByteForByteAndAnsweredWithTheNewCounter) {
  const std::string login = UniqueLogin("saver");
  const std::string password = Server().RegisterAccount(login);
  // In the raw string, \n, \t and \" stay as a backslash and a letter or quote, as in JSON text.
  // The '&', '=', '+' and "%20" are the characters form decoding could alter.
  std::string save = R"({"name":"Q & A = 1+1 %20","money":50,"text":"Привет\n\t\"quoted\""})";
  // A NUL and a DEL byte among the text; the length comes from the literal itself.
  static constexpr char kTail[] = "\0nul and \x7f";
  // sizeof kTail is 11 with the closing NUL, so 10 bytes are appended. Building the string from
  // the pointer alone would stop at the leading NUL and add nothing.
  save += std::string(kTail, sizeof kTail - 1);
  const std::string date = "2024-03-01 12:00:00";

  EXPECT_EQ(Upload(login, password, save, date), "1");
  auto info = Server().Info(login, password);
  EXPECT_EQ(info["s1"].get<std::string>(), save);
  EXPECT_EQ(info["s2"].get<std::string>(), date);
  EXPECT_EQ(info["s3"], "");

  // A later upload replaces the save rather than adding to it, and the counter moves from 1 to 2.
  EXPECT_EQ(Upload(login, password, "second", date), "2");
  EXPECT_EQ(Server().Info(login, password)["s1"], "second");
}

TEST_F(QServerAccounts, AnUploadWithAWrongPasswordIsRefusedAndNothingIsStored) {
  const std::string login = UniqueLogin("victim");
  const std::string password = Server().RegisterAccount(login);
  ASSERT_EQ(Upload(login, password, "mine", "d1"), "1");

  // The refused uploads carry a different save and date, so a write that slipped through would
  // show in s1, s2 or syncCount below.
  EXPECT_EQ(Upload(login, password + "?", "intruder", "d2"), "logerror");
  EXPECT_EQ(Upload(login, "", "intruder", "d2"), "logerror");

  auto info = Server().Info(login, password);
  EXPECT_EQ(info["s1"], "mine");
  EXPECT_EQ(info["s2"], "d1");
  EXPECT_EQ(info["syncCount"], "1");
}

TEST_F(QServerAccounts, AnUploadThatIsNotUtf8IsRefusedAndNothingIsStored) {
  const std::string login = UniqueLogin("garbled");
  const std::string password = Server().RegisterAccount(login);
  ASSERT_EQ(Upload(login, password, "good", "d"), "1");
  // 0xc3 opens a two-byte UTF-8 sequence, and '(' cannot continue it, since continuation bytes lie
  // between 0x80 and 0xBF. Post is used here because the refusal is an HTTP status.
  auto result = Server().Post("/sync/set.php?p=1", {{"log", login}, {"pass", password}, {"s1", "\xc3("}, {"s2", "d"}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 400);
  EXPECT_EQ(Server().Info(login, password)["s1"], "good");
}

TEST_F(QServerAccounts, ConcurrentUploadsAreCountedExactly) {
  const std::string login = UniqueLogin("busy");
  const std::string password = Server().RegisterAccount(login);
  constexpr int kThreads = 16;
  constexpr int kEach = 20;
  // Sized before the threads start, so the outer vector never reallocates and each thread appends
  // to its own list without a lock.
  std::vector<std::vector<int>> answers(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while earlier threads are running.
    threads.emplace_back([&, t] {
      httplib::Client client("127.0.0.1", Server().Port());
      for (int i = 0; i < kEach; ++i) {
        const std::string body =
            EncodeFields({{"log", login}, {"pass", password}, {"s1", "save " + std::to_string(t)}, {"s2", "d"}});
        auto result = client.Post("/sync/set.php?p=1", body, "application/x-www-form-urlencoded");
        // A failed request is recorded as -1, which matches no expected counter and so makes the
        // comparison below fail.
        answers[t].push_back(result && result->status == 200 ? std::stoi(result->body) : -1);
      }
    });
  }
  // The joins must come before answers is read, and a thread destroyed while still joinable would
  // end the program.
  for (auto& thread : threads) thread.join();

  // Every upload got its own counter: none lost, none counted twice.
  std::multiset<int> all;
  for (const auto& list : answers) all.insert(list.begin(), list.end());
  // A multiset keeps duplicates that a set would swallow. With 16 threads of 20 uploads the
  // answers must be 1 to 320; if two uploads both got 7, it would appear twice and another number
  // would be missing.
  std::multiset<int> expected;
  for (int i = 1; i <= kThreads * kEach; ++i) expected.insert(i);
  EXPECT_EQ(all, expected);
  EXPECT_EQ(Server().Info(login, password)["syncCount"], std::to_string(kThreads * kEach));
}

TEST_F(QServerAccounts, ChangingThePasswordAnswersItAndRetiresTheOldOne) {
  const std::string login = UniqueLogin("rotator");
  const std::string old = Server().RegisterAccount(login);
  ASSERT_EQ(Server().Info(login, old)["login"], login);  // the old one is now known in memory

  EXPECT_EQ(Server().PostText("/sync/chpass.php?p=1", {{"log", login}, {"pass", old}, {"npass", "fresh"}}), "fresh");
  // The old password was accepted moments ago, so this fails if that remembered acceptance
  // outlives the change.
  EXPECT_EQ(Server().PostText("/sync/getInfo.php", {{"log", login}, {"pass", old}}), "logerror");
  EXPECT_EQ(Server().Info(login, "fresh")["login"], login);

  const std::string chosen =
      Server().PostText("/sync/chpass.php?p=1", {{"log", login}, {"pass", "fresh"}, {"npass", ""}});
  // An empty npass asks the server to choose, as at registration, with the same length of 12.
  EXPECT_EQ(chosen.size(), 12u);
  EXPECT_EQ(Server().Info(login, chosen)["login"], login);
}

TEST_F(QServerAccounts, ChangingTheLoginAnswersItAndRetiresTheOldOne) {
  const std::string login = UniqueLogin("renamer");
  const std::string password = Server().RegisterAccount(login);
  const std::string other = UniqueLogin("occupied");
  Server().RegisterAccount(other);

  // A refused rename must leave the account under its old login, which the next rename relies on.
  EXPECT_EQ(Server().PostText("/sync/chlog.php?p=1", {{"log", login}, {"pass", password}, {"nlog", other}}),
            "userexists");
  const std::string renamed = UniqueLogin("renamed");
  EXPECT_EQ(Server().PostText("/sync/chlog.php?p=1", {{"log", login}, {"pass", password}, {"nlog", renamed}}), renamed);
  // The account moves as a whole: the old login stops working while the password stays the same
  // under the new one.
  EXPECT_EQ(Server().PostText("/sync/getInfo.php", {{"log", login}, {"pass", password}}), "logerror");
  EXPECT_EQ(Server().Info(renamed, password)["login"], renamed);
}

TEST_F(QServerAccounts, TheCounterEndpointAnswersTheSaveCounter) {
  const std::string login = UniqueLogin("counter");
  const std::string password = Server().RegisterAccount(login);
  const Fields credentials = {{"log", login}, {"pass", password}};
  // Before the first upload this endpoint answers "0", whereas getInfo leaves syncCount out.
  EXPECT_EQ(Server().PostText("/sync/getNum.php?p=1", credentials), "0");
  Upload(login, password, "a", "b");
  // The same save sent again still counts, so the counter follows uploads and not changes of
  // content.
  Upload(login, password, "a", "b");
  EXPECT_EQ(Server().PostText("/sync/getNum.php?p=1", credentials), "2");
}

TEST_F(QServerAccounts, ResetEmptiesTheSavesAndAnswersAResetRecord) {
  const std::string login = UniqueLogin("resetter");
  const std::string password = Server().RegisterAccount(login);
  Upload(login, password, "progress", "date");

  // A wrong password is answered here with a JSON record, unlike the "logerror" of the other
  // endpoints.
  EXPECT_EQ(Server().PostText("/sync/reset.php", {{"log", login}, {"pass", "wrong"}}), R"({"success":false})");
  EXPECT_EQ(Server().Info(login, password)["s1"], "progress");

  // The upload made the counter 1, and the reset takes it to 2 instead of back to 0.
  EXPECT_EQ(Server().PostText("/sync/reset.php", {{"log", login}, {"pass", password}}), R"({"success":true})");
  auto info = Server().Info(login, password);
  EXPECT_EQ(info["s1"], "");
  EXPECT_EQ(info["s2"], "");
  EXPECT_EQ(info["syncCount"], "2");  // moved on, so other devices notice
}

TEST_F(QServerAccounts, MergingTakesTheOtherAccountsSaveOnlyWhenItIsNewer) {
  const std::string mine = UniqueLogin("merger");
  const std::string minePass = Server().RegisterAccount(mine);
  const std::string other = UniqueLogin("merged");
  const std::string otherPass = Server().RegisterAccount(other);
  Upload(other, otherPass, "other save", "d2");
  // The account in log receives and the one in mlog gives; each needs its own password.
  const Fields merge = {{"log", mine}, {"pass", minePass}, {"mlog", other}, {"mpass", otherPass}};

  EXPECT_EQ(Server().PostText("/sync/merge.php?p=1",
                              {{"log", mine}, {"pass", minePass}, {"mlog", other}, {"mpass", "wrong"}}),
            "logerror");
  EXPECT_EQ(Server().Info(mine, minePass)["s1"], "");

  // Nothing uploaded here yet: the other account's save comes over.
  EXPECT_EQ(Server().PostText("/sync/merge.php?p=1", merge), "1");
  EXPECT_EQ(Server().Info(mine, minePass)["s1"], "other save");

  // Uploaded here since: this account's own save stays.
  Upload(mine, minePass, "my save", "d1");
  // The first merge took the counter from 0 to 1 and the upload to 2, so this merge answers 3 even
  // though the save stays. The date "d1" sorts before the other account's "d2", so the text of s2
  // is not what decides.
  EXPECT_EQ(Server().PostText("/sync/merge.php?p=1", merge), "3");
  EXPECT_EQ(Server().Info(mine, minePass)["s1"], "my save");
  EXPECT_EQ(Server().Info(other, otherPass)["s1"], "other save");  // the other account is left as it was
}

TEST_F(QServerAccounts, MissingFieldsAreAnsweredBadRequestNamingTheField) {
  const std::string login = UniqueLogin("careless");
  const std::string password = Server().RegisterAccount(login);
  struct Case {
    std::string endpoint;
    Fields fields;
    std::string missing;
  };
  // Each endpoint names the first field it lacks: merge.php is sent neither mlog nor mpass and
  // reports mlog. The empty pass sent to reg.php counts as present, so log is the one reported.
  const std::vector<Case> cases = {
      {"/sync/getInfo.php", {{"log", login}}, "pass"},
      {"/sync/set.php?p=1", {{"log", login}, {"pass", password}, {"s2", "d"}}, "s1"},
      {"/sync/reg.php?p=1", {{"pass", ""}}, "log"},
      {"/sync/chpass.php?p=1", {{"log", login}, {"pass", password}}, "npass"},
      {"/sync/chlog.php?p=1", {{"log", login}, {"pass", password}}, "nlog"},
      {"/sync/merge.php?p=1", {{"log", login}, {"pass", password}}, "mlog"},
      {"/sync/reset.php", {{"pass", password}}, "log"},
  };
  for (const auto& c : cases) {
    auto result = Server().Post(c.endpoint, c.fields);
    ASSERT_TRUE(result) << c.endpoint;
    EXPECT_EQ(result->status, 400) << c.endpoint;
    EXPECT_EQ(result->body, "missing field \"" + c.missing + "\"") << c.endpoint;
  }
  // The incomplete set.php request had valid credentials, so this shows that it stored nothing.
  EXPECT_EQ(Server().Info(login, password)["s1"], "");
}

}  // namespace
}  // namespace qserver::test

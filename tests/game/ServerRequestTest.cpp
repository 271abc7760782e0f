// The game's requests to its server: addresses, query and form values, the failure test,
// status words and the account information record, against a real server on 127.0.0.1.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/LoopbackHttpServer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "game/online/EnvironmentVariables.h"
#include "game/online/ServerRequest.h"
#include "game/online/SyncInfo.h"

namespace {

using namespace std::chrono_literals;
using quillow::EnvironmentVariables;
using quillow::ServerRequest;
using quillow::SyncInfo;
namespace StatusWord = quillow::StatusWord;

// Puts the server address back after a test that changed it.
class ServerUrlGuard {
 public:
  // The address in force is copied when the guard is built, so the guard must exist before the
  // first SetServerUrl(). The destructor also runs when a failed ASSERT leaves the test early, so
  // a changed address does not leak into the next test.
  ServerUrlGuard() : saved_(EnvironmentVariables::ServerUrl()) {}
  ~ServerUrlGuard() { EnvironmentVariables::SetServerUrl(saved_); }

 private:
  std::string saved_;
};

TEST(EnvironmentVariablesTest, TheServerAddressAlwaysEndsWithASlash) {
  ServerUrlGuard guard;
  // Read before the first SetServerUrl() of this test, so it judges the address the test starts
  // with. back() needs a non-empty string, so an address must be set at this point.
  EXPECT_EQ(EnvironmentVariables::ServerUrl().back(), '/');  // the build setting too

  // An address without a final slash gains one, while the next address already ends in one and
  // must not get a second.
  EXPECT_TRUE(EnvironmentVariables::SetServerUrl("https://game.example/api"));
  EXPECT_EQ(EnvironmentVariables::ServerUrl(), "https://game.example/api/");
  EXPECT_TRUE(EnvironmentVariables::SetServerUrl("http://127.0.0.1:8080/"));
  EXPECT_EQ(EnvironmentVariables::ServerUrl(), "http://127.0.0.1:8080/");
  // An empty address is refused and the one before it stays in force, which the next line shows by
  // reading the old value again.
  EXPECT_FALSE(EnvironmentVariables::SetServerUrl(""));
  EXPECT_EQ(EnvironmentVariables::ServerUrl(), "http://127.0.0.1:8080/");

  // The request addresses are built from the server address in force at the time of the call. The
  // tails such as "sync/" are appended directly, so without the slash kept above they would run
  // into the host and port.
  EXPECT_EQ(ServerRequest::ServerUrl(), "http://127.0.0.1:8080/");
  EXPECT_EQ(ServerRequest::SyncUrl(), "http://127.0.0.1:8080/sync/");
  EXPECT_EQ(ServerRequest::ReportUrl(), "http://127.0.0.1:8080/report/");
  EXPECT_EQ(ServerRequest::SupportersUrl(), "http://127.0.0.1:8080/boostySubscribers.php");
}

TEST(ServerRequestQueryTest, EveryValueIsPercentEncoded) {
  struct Case {
    std::string url;
    ServerRequest::Fields values;
    std::string expected;
  };
  // Encoding works on the UTF-8 bytes: the first letter of the city, U+041D, becomes %D0%9D, and a
  // space becomes %20. The separator depends on the address: a plain one gets "?", one that
  // already has a value gets "&", and one ending in "?" gets nothing more. The marks "-._~" stay
  // as they are, and an empty value keeps its key and equals sign.
  const Case cases[] = {
      {"weather/weather.php",
       {{"city", "Нью Йорк"}},
       "weather/weather.php?city=%D0%9D%D1%8C%D1%8E%20%D0%99%D0%BE%D1%80%D0%BA"},
      {"addComments.php",
       {{"id", "12"}, {"comments", "a&b=c+d?e#f/g%h"}},
       "addComments.php?id=12&comments=a%26b%3Dc%2Bd%3Fe%23f%2Fg%25h"},
      {"set.php?p=1", {{"x", "1"}}, "set.php?p=1&x=1"},
      {"getCoordsFromCity.php?", {{"city", "Oslo"}}, "getCoordsFromCity.php?city=Oslo"},
      {"reg.php", {{"log", "-._~"}, {"save", ""}}, "reg.php?log=-._~&save="},
  };
  for (const Case& c : cases) EXPECT_EQ(ServerRequest::WithQuery(c.url, c.values), c.expected) << c.url;
}

TEST(ServerRequestStatusWordTest, WholeBodyOrContains) {
  struct Case {
    const char* body;
    bool is;
    bool contains;
  };
  // Is() wants the whole body to equal the word, so one trailing newline or space makes it false,
  // while Contains() finds the word anywhere in the body. Both respect case, and neither accepts a
  // body that stops one letter short.
  for (Case c : {Case{"logerror", true, true}, Case{"logerror\n", false, true}, Case{"logerror ", false, true},
                 Case{"error: logerror.", false, true}, Case{"Logerror", false, false}, Case{"", false, false},
                 Case{"logerro", false, false}}) {
    EXPECT_EQ(ServerRequest::Is(c.body, StatusWord::logerror), c.is) << '"' << c.body << '"';
    EXPECT_EQ(ServerRequest::Contains(c.body, StatusWord::logerror), c.contains) << '"' << c.body << '"';
  }
}

TEST(SyncInfoTest, ReadsEveryField) {
  auto info = SyncInfo::Parse(R"({"login":"anna","telegram_id":"42","yandex_id":"y","syncCount":"17","address":"a",
      "skip_points":3,"rebirths":2,"push_enabled":true,"s1":"{\"m\":5}","s2":"2024-01-02","s3":"third"})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->login, "anna");
  EXPECT_EQ(info->telegram_id, "42");
  EXPECT_EQ(info->yandex_id, "y");
  EXPECT_EQ(info->syncCount, "17");
  EXPECT_EQ(info->address, "a");
  EXPECT_EQ(info->skip_points, 3);
  EXPECT_EQ(info->rebirths, 2);
  EXPECT_TRUE(info->push_enabled);
  // s1 is itself JSON carried as text: reading the record removes the escapes but does not parse
  // the inner object, so the quotes inside come out plain.
  EXPECT_EQ(info->s1, R"({"m":5})");
  EXPECT_EQ(info->s2, "2024-01-02");
  EXPECT_EQ(info->s3, "third");
}

TEST(SyncInfoTest, MissingUnknownAndMistypedKeysLeaveDefaults) {
  auto missing = SyncInfo::Parse(R"({"login":"anna","s1":"save"})");
  ASSERT_TRUE(missing);
  // A key that is absent does not spoil the record; its field keeps the default, false or empty.
  EXPECT_FALSE(missing->push_enabled);
  EXPECT_EQ(missing->syncCount, "");
  EXPECT_EQ(missing->s1, "save");

  // Keys the record does not know are skipped, even when they hold an object with a list in it.
  auto unknown = SyncInfo::Parse(R"({"syncCount":"5","favourite":"tea","nested":{"a":[1,2]}})");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->syncCount, "5");

  // Each wrong type falls back on its own; the well-typed neighbour is still read.
  auto mistyped = SyncInfo::Parse(R"({"syncCount":17,"push_enabled":"true","skip_points":"3","rebirths":2.5,
      "telegram_id":null,"s1":{"m":5},"s2":"kept","login":["a"]})");
  ASSERT_TRUE(mistyped);
  // No conversion is tried between types: the number 17 does not become the text "17", the text
  // "true" does not become a flag, and 2.5 is not cut to 2.
  EXPECT_EQ(mistyped->syncCount, "");
  EXPECT_FALSE(mistyped->push_enabled);
  EXPECT_EQ(mistyped->skip_points, 0);
  EXPECT_EQ(mistyped->rebirths, 0);
  EXPECT_EQ(mistyped->telegram_id, "");
  EXPECT_EQ(mistyped->s1, "");
  EXPECT_EQ(mistyped->login, "");
  EXPECT_EQ(mistyped->s2, "kept");

  // 99999999999 lies beyond the 2147483647 of a 32-bit integer. Such a number counts as unusable
  // and gives the default 0, neither wrapped round nor held at the limit.
  auto huge = SyncInfo::Parse(R"({"skip_points":99999999999,"rebirths":-99999999999})");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->skip_points, 0);
  EXPECT_EQ(huge->rebirths, 0);
}

TEST(SyncInfoTest, AnAnswerThatIsNoJsonObjectIsNoRecord) {
  // Valid JSON is not enough: a list, a string and a number parse but are not objects. A bare
  // status word, an empty body and an object cut short give no record either, so a caller can tell
  // a refusal from an account whose fields are empty.
  for (const char* body : {"logerror", "", "[1,2]", "\"text\"", "{\"login\":", "42"})
    EXPECT_FALSE(SyncInfo::Parse(body)) << body;
}

// A stand-in for the game server on 127.0.0.1 that records what arrives.
class ServerRequestTest : public EngineFixture {
 protected:
  // The handlers are registered before the server starts, and the game is pointed at it
  // afterwards, so a request made by a test finds both ready. The guard member was built with the
  // fixture, before this runs, and so holds the earlier address.
  void SetUp() override {
    EngineFixture::SetUp();
    MakeEngine();
    // httplib calls this on a thread of its own, so the fields shared with the test are touched
    // under the mutex. The lock is held through the delay too, so Answer() and Received() wait
    // until a slow reply is done.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      path = req.path;
      // httplib puts the values of the query and of a form body into the same params, already
      // decoded, so one handler serves GET and POST.
      params = {req.params.begin(), req.params.end()};
      res.status = status;
      res.set_content(answer, "text/plain");
      if (delay.count()) std::this_thread::sleep_for(delay);
    };
    http.server().Get(".*", handler);
    http.server().Post(".*", handler);
    ASSERT_TRUE(http.Start());
    EnvironmentVariables::SetServerUrl(http.Url());
  }
  // The base fixture is torn down while the server still runs. The failure test has stopped the
  // server itself by then, so Stop() is called a second time there.
  void TearDown() override {
    EngineFixture::TearDown();
    http.Stop();
  }

  // The reply stays set for later requests until the next call. Arguments left out return to
  // status 200 and no delay; they do not keep the values of the call before.
  void Answer(std::string body, int code = 200, std::chrono::milliseconds wait = 0ms) {
    std::lock_guard lock(mutex);
    answer = std::move(body);
    status = code;
    delay = wait;
  }
  // Copied under the lock, so the result stays fixed while further requests arrive. A map holds
  // one value for a key, so a key sent twice shows up once.
  std::map<std::string, std::string> Received() {
    std::lock_guard lock(mutex);
    return {params.begin(), params.end()};
  }
  std::string ReceivedPath() {
    std::lock_guard lock(mutex);
    return path;
  }

  ServerUrlGuard guard;
  std::mutex mutex;
  std::string path;
  std::multimap<std::string, std::string> params;
  std::string answer = "ok";
  int status = 200;
  std::chrono::milliseconds delay{0};
  // Declared last and therefore destroyed first: its handlers use the mutex and the recorded
  // fields above through the fixture, so those must outlive the server.
  LoopbackHttpServer<> http;
};

TEST_F(ServerRequestTest, QueryValuesArriveAsTyped) {
  // A bug report with a comment full of the characters that used to cut the query.
  const std::string report = "Saved & lost = twice + more 100% ?#/ Привет, мир";
  const std::string save = R"({"money":5,"name":"A&B=C"})";
  auto request = ServerRequest::Get(ServerRequest::WithQuery(ServerRequest::ReportUrl() + "reg.php",
                                                             {{"log", report}, {"save", save}, {"l", "Russian"}}));
  // The request makes progress as frames run, so its error, text and result are read after this
  // wait.
  ASSERT_TRUE(FramesUntilDone(*engine_, request));
  ASSERT_FALSE(ServerRequest::Failed(*request)) << request->error();
  EXPECT_EQ(ReceivedPath(), "/report/reg.php");
  // The server has decoded the values, so equality proves the whole round trip. An unencoded "&"
  // would start a new value and an unencoded "+" would arrive as a space.
  EXPECT_EQ(Received(), (std::map<std::string, std::string>{{"log", report}, {"save", save}, {"l", "Russian"}}));
}

TEST_F(ServerRequestTest, ALoginWithAmpersandAndEqualsIsSentIntact) {
  Answer(R"({"login":"me&you=us","syncCount":"3","push_enabled":true})");
  auto request =
      ServerRequest::Post(ServerRequest::SyncUrl() + "getInfo.php", {{"log", "me&you=us"}, {"pass", "p&ss=w rd+%"}});
  ASSERT_TRUE(FramesUntilDone(*engine_, request));
  ASSERT_FALSE(ServerRequest::Failed(*request)) << request->error();
  EXPECT_EQ(ReceivedPath(), "/sync/getInfo.php");
  // The form body needs the same encoding as a query: the password holds a separator, an equals
  // sign, a space, a plus and a lone percent sign.
  EXPECT_EQ(Received(), (std::map<std::string, std::string>{{"log", "me&you=us"}, {"pass", "p&ss=w rd+%"}}));

  auto info = SyncInfo::Parse(request->text());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->login, "me&you=us");
  EXPECT_EQ(info->syncCount, "3");
  EXPECT_TRUE(info->push_enabled);
}

TEST_F(ServerRequestTest, TheBodyReachesTheStatusTestUntouched) {
  Answer("logerror\n");
  auto request = ServerRequest::Post(ServerRequest::SyncUrl() + "set.php?p=1", {{"log", "a"}, {"pass", "b"}});
  ASSERT_TRUE(FramesUntilDone(*engine_, request));
  EXPECT_EQ(Received().count("p"), 1u);  // the literal query of the upload still arrives
  // The newline after the word must survive the transport. If the body were trimmed on the way,
  // Is() would be true here.
  EXPECT_FALSE(ServerRequest::Is(request->text(), StatusWord::logerror));
  EXPECT_TRUE(ServerRequest::Contains(request->text(), StatusWord::logerror));
}

TEST_F(ServerRequestTest, TheFailureTest) {
  auto pending = ServerRequest::Get(ServerRequest::ServerUrl() + "weather/city.php");
  // Failed() is also true for a request without an answer so far, so it says something about the
  // outcome once the request is done.
  EXPECT_TRUE(ServerRequest::Failed(*pending));  // not answered yet
  ASSERT_TRUE(FramesUntilDone(*engine_, pending));
  EXPECT_FALSE(ServerRequest::Failed(*pending));
  EXPECT_EQ(pending->error(), "");

  Answer("reporterror", 500);
  auto refused = ServerRequest::Get(ServerRequest::ReportUrl() + "reg.php");
  ASSERT_TRUE(FramesUntilDone(*engine_, refused));
  // An error status counts as a failure although a body did arrive, and error() then holds a
  // reason.
  EXPECT_TRUE(ServerRequest::Failed(*refused));
  EXPECT_NE(refused->error(), "");

  http.Stop();  // the port is closed now: connection refused
  auto unreachable = ServerRequest::Post(ServerRequest::SyncUrl() + "getInfo.php", {{"log", "a"}, {"pass", "b"}});
  // A refused connection must still finish the request; otherwise a routine waiting for it would
  // never go on.
  ASSERT_TRUE(FramesUntilDone(*engine_, unreachable));
  EXPECT_TRUE(ServerRequest::Failed(*unreachable));
  EXPECT_NE(unreachable->error(), "");
}

TEST_F(ServerRequestTest, ARoutineReadsTheAnswerOnTheFrameItArrives) {
  // A component with nothing in it, needed because a coroutine is started on a component.
  struct Host : engine::Component {};
  engine_->scenes().LoadScene(0);
  // The load is followed by a frame before the active scene is used to create an object.
  engine_->Frame(0.0f);
  auto* host = engine_->scenes().activeScene()->CreateObject("sync")->AddComponent<Host>();
  Answer(R"({"syncCount":"9"})", 200, 150ms);

  std::optional<SyncInfo> info;
  int frames = 0;
  // The results are passed as reference parameters, not captured: the lambda object is gone at the
  // end of this statement, while the coroutine still runs. The references are kept in the
  // coroutine's own frame, and info and frames outlive it.
  host->StartCoroutine([](std::optional<SyncInfo>& out, int& frameCount) -> engine::Routine {
    int start = engine::Engine::Get().frameCount();
    auto request = ServerRequest::Post(ServerRequest::SyncUrl() + "getInfo.php", {{"log", "a"}, {"pass", "b"}});
    co_await request;
    // Counted from the frame the request was made on to the one the routine resumes on, so the
    // check below can show that it waited over several frames.
    frameCount = engine::Engine::Get().frameCount() - start;
    if (!ServerRequest::Failed(*request)) out = SyncInfo::Parse(request->text());
  }(info, frames));
  engine_->Frame(1.0f / 60.0f);
  // The reply is held back for 150 ms, so after the first frame the routine is still suspended and
  // has written nothing.
  EXPECT_FALSE(info);
  ASSERT_TRUE(FramesUntil(*engine_, [&] { return info.has_value(); }));
  EXPECT_EQ(info->syncCount, "9");
  EXPECT_GT(frames, 2);
}

}  // namespace

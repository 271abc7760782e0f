// Web requests against a real server on 127.0.0.1, driven by the engine's frame loop.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "LoopbackHttpServer.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/WebClient.h"
#include "engine/WebRequest.h"

namespace {

using namespace std::chrono_literals;
using engine::WebRequest;
using engine::WebRequestPtr;
using engine::WebResult;

// Carries no behaviour: a coroutine has to be started on a component of a live object, and this is
// the plainest one.
struct WebHost : engine::Component {};

// What the server saw of the last request.
struct SeenRequest {
  std::string method;
  std::string path;
  std::string body;
  std::string contentType;
  // httplib puts decoded query and form values here, while body stays as sent, so comparing the
  // two shows whether the client's escaping is right.
  std::multimap<std::string, std::string> params;
};

// A loopback port that nothing listens on.
int ClosedPort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // sin_port stays zero, which asks bind for any free port.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // getsockname writes the chosen port back into a. The socket is bound but never listens, so once
  // it is closed a connection to that port is refused.
  socklen_t len = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(s);
  return ntohs(a.sin_port);
}

// Runs an engine and a loopback server side by side. The server's handlers run on its own threads,
// so seen and release are touched only under mutex. The tests wait by running frames, since
// requests move with the engine's frame loop.
class WebRequestTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    MakeEngine();
    engine_->scenes().LoadScene(0);
    engine_->Frame(0.0f);
    object = engine_->scenes().activeScene()->CreateObject("host");
    host = object->AddComponent<WebHost>();

    auto& s = http.server();
    // Replaces seen as a whole, so it holds only the latest recorded request. Just /echo and
    // /login call it; the other routes leave seen alone.
    auto record = [this](const httplib::Request& req) {
      std::lock_guard lock(mutex);
      seen = {
          req.method, req.path, req.body, req.get_header_value("Content-Type"), {req.params.begin(), req.params.end()}};
    };
    // The capture copies record, because the local lambda is gone once SetUp returns while the
    // handler lives on in the server.
    s.Get("/echo", [=](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content("hello", "text/plain");
    });
    s.Post("/login", [=](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content("welcome", "text/plain");
    });
    // The digits in the path become the status: /status/404 answers 404. The body is the same for
    // each status.
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("nope", "text/plain");
    });
    // 300 ms is well over the 100 ms limit that the timeout test sets, and long enough to span
    // many frames in the routine test.
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(300ms);
      res.set_content("late", "text/plain");
    });
    // Keeps a request in flight until TearDown sets release, but for 3 s at most, so a failed test
    // can't block a server thread for good. The predicate also covers a release set before the
    // wait begins.
    s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex);
      released.wait_for(lock, 3s, [this] { return release; });
      res.set_content("held", "text/plain");
    });
    ASSERT_TRUE(http.Start());
  }
  // The order matters: held handlers are let go first, then the engine ends with its requests, and
  // the server stops last. Without the release, a handler in /hold could keep its thread busy for
  // up to 3 s.
  void TearDown() override {
    {
      // Setting the flag under the lock keeps a handler from checking it, finding it false and
      // then missing the notify.
      std::lock_guard lock(mutex);
      release = true;
    }
    released.notify_all();
    EngineFixture::TearDown();
    http.Stop();
  }

  // Returns a copy made under the lock, so the caller can read it while a handler writes the next
  // one.
  SeenRequest LastSeen() {
    std::lock_guard lock(mutex);
    return seen;
  }
  // Paths are given without a leading slash: "echo" reaches the server as /echo.
  std::string Url(const std::string& path) const { return http.Url() + path; }

  engine::GameObject* object = nullptr;
  WebHost* host = nullptr;
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  SeenRequest seen;
  // Declared last so that it is destroyed first: its handlers use the mutex, the condition
  // variable and seen above.
  LoopbackHttpServer<> http;
};

TEST_F(WebRequestTest, GetAnswersOnALaterFrame) {
  auto request = WebRequest::Get(Url("echo?x=1"));
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->result(), WebResult::InProgress);
  ASSERT_TRUE(FramesUntilDone(*engine_, request));
  EXPECT_EQ(request->result(), WebResult::Success);
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hello");
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(LastSeen().method, "GET");
  EXPECT_EQ(LastSeen().path, "/echo");
  // A finished request no longer counts as active, even though the test still holds it.
  EXPECT_EQ(engine_->web().activeCount(), 0u);
}

TEST_F(WebRequestTest, PostFormFieldsArriveIntactAndInOrder) {
  // The values hold characters with a meaning in a form body. Sent unescaped, "a&b=c" would arrive
  // as log=a plus a field b=c, and the plus sign in "two words+1%" would turn into a space.
  WebRequest::FormFields fields = {
      {"log", "a&b=c"}, {"pass", "two words+1%"}, {"name", "Привет, мир"}, {"empty", ""}, {"sym", "~*'();:@/?#[]!$,"}};
  auto request = WebRequest::Post(Url("login"), fields);
  ASSERT_TRUE(FramesUntilDone(*engine_, request));
  ASSERT_EQ(request->result(), WebResult::Success) << request->error();
  EXPECT_EQ(request->text(), "welcome");

  SeenRequest s = LastSeen();
  EXPECT_EQ(s.method, "POST");
  EXPECT_EQ(s.contentType, "application/x-www-form-urlencoded");
  // rfind from position 0 can match only at the start, so this checks that the first field was
  // also sent first.
  EXPECT_EQ(s.body.rfind("log=", 0), 0u) << s.body;
  for (const auto& [name, value] : fields) {
    // Exactly one: a lost empty value would give 0 and a repeated field 2.
    ASSERT_EQ(s.params.count(name), 1u) << name;
    EXPECT_EQ(s.params.find(name)->second, value) << name;
  }
}

TEST_F(WebRequestTest, OnlyStatusesOf400AndMoreFail) {
  struct Case {
    int status;
    WebResult result;
  };
  // The 302 comes without a Location header, so there is nothing to follow and the status itself
  // must be reported.
  for (Case c : {Case{201, WebResult::Success}, Case{302, WebResult::Success}, Case{404, WebResult::ProtocolError},
                 Case{500, WebResult::ProtocolError}}) {
    SCOPED_TRACE(c.status);
    auto request = WebRequest::Get(Url("status/" + std::to_string(c.status)));
    ASSERT_TRUE(FramesUntilDone(*engine_, request));
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->responseCode(), c.status);
    EXPECT_EQ(request->error().empty(), c.result == WebResult::Success) << request->error();
    EXPECT_EQ(request->text(), "nope");  // the answer is kept even when it is a failure
  }
}

TEST_F(WebRequestTest, ClosedPortIsAConnectionErrorWithAReason) {
  auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/echo");
  ASSERT_TRUE(FramesUntilDone(*engine_, request));
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  // No answer arrived, so there is no status to report and the code stays 0.
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_NE(request->error(), "");
}

TEST_F(WebRequestTest, PlainHttpIsRefusedBeforeSendingUnlessTheHostIsThisMachine) {
  // Refused requests are done at once and never reach the client: nothing leaves the machine.
  for (const char* url : {"http://192.0.2.10/sync/getInfo.php", "http://example.com/", "http://128.0.0.1/",
                          "http://127.0.0.1@192.0.2.10/", "http://localhost.example.com/", "http://[::2]/",
                          "ftp://127.0.0.1/file", "not an address"}) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebResult::ConnectionError);
    EXPECT_NE(request->error(), "");
    EXPECT_EQ(engine_->web().activeCount(), 0u);
  }
  // Loopback is let through (and dropped again before any frame moves it).
  for (const char* url : {"http://127.0.0.1:1/", "http://127.45.6.7:1/", "http://localhost:1/", "http://LocalHost:1/",
                          "http://[::1]:1/"}) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url);
    EXPECT_FALSE(request->isDone()) << request->error();
    // One and not a growing number: request is the only reference and goes at the end of each
    // pass, which takes it out of the client.
    EXPECT_EQ(engine_->web().activeCount(), 1u);
  }
  EXPECT_EQ(engine_->web().activeCount(), 0u);
}

TEST_F(WebRequestTest, ARequestLongerThanTheTimeLimitFails) {
  // The second limit is the one meant to strike: the server needs 300 ms to answer and the request
  // gets 100 ms.
  engine_->web().SetTimeouts(2000ms, 100ms);
  auto started = std::chrono::steady_clock::now();
  auto request = WebRequest::Get(Url("slow"));
  ASSERT_TRUE(FramesUntilDone(*engine_, request));
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  EXPECT_NE(request->error(), "");
  // 280 ms is less than the server's 300 ms, so the failure must come from the limit and not from
  // the late answer.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 280ms);
}

TEST_F(WebRequestTest, ARoutineWaitsFramesUntilTheAnswer) {
  std::string body;
  int resumedAt = 0;
  auto request = WebRequest::Get(Url("slow"));
  // The lambda captures nothing and takes what it needs as parameters. Those are kept in the
  // coroutine's frame, whereas captures would die with the temporary lambda at the end of this
  // statement. The two references point to locals that outlive the routine's run.
  host->StartCoroutine([](WebRequestPtr r, std::string& b, int& frame) -> engine::Routine {
    co_await r;
    b = r->text();
    frame = engine::Engine::Get().frameCount();
  }(request, body, resumedAt));
  int startFrame = engine_->frameCount();
  engine_->Frame(1.0f / 60.0f);
  EXPECT_EQ(resumedAt, 0);
  ASSERT_TRUE(FramesUntil(*engine_, [&] { return resumedAt != 0; }));
  EXPECT_EQ(body, "late");
  EXPECT_GT(resumedAt, startFrame + 2);  // the 0.3 s wait spans frames
}

TEST_F(WebRequestTest, SeveralRequestsInFlightEachGetTheirOwnAnswer) {
  auto slow = WebRequest::Get(Url("slow"));
  auto echo = WebRequest::Get(Url("echo"));
  auto missing = WebRequest::Get(Url("status/404"));
  // Requests count as active from the moment they are made, before any frame has run.
  EXPECT_EQ(engine_->web().activeCount(), 3u);
  ASSERT_TRUE(FramesUntil(*engine_, [&] { return slow->isDone() && echo->isDone() && missing->isDone(); }));
  EXPECT_EQ(slow->text(), "late");
  EXPECT_EQ(echo->text(), "hello");
  EXPECT_EQ(missing->result(), WebResult::ProtocolError);
}

TEST_F(WebRequestTest, DroppingARequestInFlightCancelsIt) {
  auto request = WebRequest::Get(Url("hold"));
  engine_->Frame(1.0f / 60.0f);
  engine_->Frame(1.0f / 60.0f);
  EXPECT_EQ(engine_->web().activeCount(), 1u);
  // This drops the only reference; the count must fall at once, without another frame.
  request.reset();
  EXPECT_EQ(engine_->web().activeCount(), 0u);
  EXPECT_EQ(CountLogs("Web request GET /hold cancelled"), 1);

  // The client goes on serving others.
  auto next = WebRequest::Get(Url("echo"));
  ASSERT_TRUE(FramesUntilDone(*engine_, next));
  EXPECT_EQ(next->text(), "hello");
}

TEST_F(WebRequestTest, AStoppedRoutineReleasesItsRequest) {
  // A weak pointer lets the test see when the request dies without keeping it alive itself.
  std::weak_ptr<WebRequest> watched;
  bool resumed = false;
  // The routine holds the only reference to a request that the server keeps waiting.
  std::string url = Url("hold");
  host->StartCoroutine([](std::string u, std::weak_ptr<WebRequest>& w, bool& r) -> engine::Routine {
    auto request = WebRequest::Get(u);
    w = request;
    co_await request;
    r = true;
  }(url, watched, resumed));
  engine_->Frame(1.0f / 60.0f);
  ASSERT_FALSE(watched.expired());
  EXPECT_EQ(engine_->web().activeCount(), 1u);

  // Ending the object ends its routine, and the routine's frame owns the request, so the request
  // has to go with it. One frame is allowed for that.
  engine::GameObject::Destroy(object);  // a scene change does the same
  engine_->Frame(1.0f / 60.0f);
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(engine_->web().activeCount(), 0u);
  EXPECT_FALSE(resumed);
}

TEST_F(WebRequestTest, ARequestThatOutlivesTheEngineEndsAsAFailure) {
  auto request = WebRequest::Get(Url("hold"));
  engine_->Frame(1.0f / 60.0f);
  // The engine goes while the test still holds the request. It must be left finished and readable,
  // or a waiting caller would never see it end.
  engine_.reset();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  EXPECT_NE(request->error(), "");
}

TEST_F(WebRequestTest, TheLogNamesMethodAndPathButNoQueryOrFormValue) {
  auto get = WebRequest::Get(Url("echo?city=SecretCity&token=T0ken"));
  auto post = WebRequest::Post(Url("login?p=1"), {{"log", "player-login"}, {"pass", "Pa55word!"}});
  auto failed = WebRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/report/reg.php?save=SaveText");
  // Refused, and let go before any frame could move it.
  WebRequest::Get("http://192.0.2.10/sync/set.php?pass=Pa55word!");
  ASSERT_TRUE(FramesUntil(*engine_, [&] { return get->isDone() && post->isDone() && failed->isDone(); }));

  // One line per request, whether it succeeded, failed or was refused before sending.
  EXPECT_EQ(CountLogs("GET /echo"), 1);
  EXPECT_EQ(CountLogs("POST /login"), 1);
  EXPECT_EQ(CountLogs("GET /report/reg.php"), 1);
  EXPECT_EQ(CountLogs("GET /sync/set.php"), 1);
  // Searches the whole log and not just the lines counted above. Field names such as city and pass
  // are looked for as well as values.
  for (const auto& e : logs)
    for (const char* secret : {"SecretCity", "T0ken", "player-login", "Pa55word", "SaveText", "city", "pass"})
      EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
}

// HTTPS with a certificate made for this test.
class WebRequestHttpsTest : public EngineFixture {
 protected:
  // Runs once for the whole suite, as making a key is slow compared with a test. The process id in
  // the folder name keeps parallel runs apart.
  static void SetUpTestSuite() {
    dir_ = std::filesystem::temp_directory_path() / ("quillow-https-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        (dir_ / "key.pem").string() + "' -out '" + (dir_ / "cert.pem").string() + "' 2>/dev/null";
    // The outcome is only noted here; SetUp then fails each test with a clear message.
    made_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(made_) << "openssl could not make a test certificate";
    MakeEngine();
    https = std::make_unique<LoopbackHttpServer<httplib::SSLServer>>(CertFile().c_str(), (dir_ / "key.pem").c_str());
    ASSERT_TRUE(https->server().is_valid());
    https->server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("secure hello", "text/plain");
    });
    ASSERT_TRUE(https->Start());
  }
  // Runs even when SetUp stopped early; resetting an https that was never made does nothing.
  void TearDown() override {
    EngineFixture::TearDown();
    https.reset();
  }
  static std::string CertFile() { return (dir_ / "cert.pem").string(); }

  std::unique_ptr<LoopbackHttpServer<httplib::SSLServer>> https;

 private:
  static inline std::filesystem::path dir_;
  static inline bool made_ = false;
};

TEST_F(WebRequestHttpsTest, AnUnknownCertificateIsRefused) {
  auto request = WebRequest::Get(https->Url("https") + "hello");
  ASSERT_TRUE(FramesUntilDone(*engine_, request));
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  EXPECT_NE(request->error(), "");
  EXPECT_EQ(request->text(), "");
}

TEST_F(WebRequestHttpsTest, TheNamedCaFileMakesTheCertificateTrusted) {
  // A self-signed certificate is its own issuer, so naming it as the CA file completes the chain.
  // It is set before the request is made.
  engine_->web().SetCaFile(CertFile());
  auto request = WebRequest::Get(https->Url("https") + "hello");
  ASSERT_TRUE(FramesUntilDone(*engine_, request));
  EXPECT_EQ(request->result(), WebResult::Success) << request->error();
  EXPECT_EQ(request->text(), "secure hello");
}

}  // namespace

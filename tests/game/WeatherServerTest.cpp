// The weather and the city against the real game server program on loopback, with a
// database of its own: a typed city is looked up by the loading scene and its weather shown.
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LoopbackPort.h"
#include "engine/LoopbackHttpServer.h"
#include "game/controller/Cont.h"
#include "game/online/CityWithCoords.h"
#include "game/online/EnvironmentVariables.h"
#include "harness/GameHarness.h"

#ifdef QUILLOW_SERVER_PROGRAM

// POSIX leaves it to the program to declare this variable. It is passed on so that the server
// inherits the test's environment.
extern char** environ;

namespace {

using namespace std::chrono_literals;

// The server program on 127.0.0.1 with a fresh database, stopped when it goes.
class ServerProgram {
 public:
  // Starts the program, waits until it answers and only then points the game at it, so a game must
  // be created after this object.
  ServerProgram() : port_(testsupport::FreeLoopbackPort()) {
    // The process id keeps test processes that run at the same time out of each other's database.
    dir_ = std::filesystem::temp_directory_path() / ("quillow-weather-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::vector<std::string> args = {
        QUILLOW_SERVER_PROGRAM,        "--listen", "127.0.0.1:" + std::to_string(port_), "--db",
        (dir_ / "server.db").string(), "--quiet"};
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must stay unchanged until the spawn
    // call. The list has to end with a null pointer.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // This is a non-fatal check because googletest's fatal ones can't be used in a constructor.
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    httplib::Client probe("127.0.0.1", port_);
    // Any HTTP reply ends the wait, whatever its status, since it shows that the program is
    // listening. The pauses add up to at most 200 * 25 ms = 5 seconds.
    for (int i = 0; i < 200 && !probe.Get("/weather/city.php"); ++i) std::this_thread::sleep_for(25ms);
    saved_ = quillow::EnvironmentVariables::ServerUrl();
    quillow::EnvironmentVariables::SetServerUrl("http://127.0.0.1:" + std::to_string(port_) + "/");
  }
  // The child is waited for before its directory is removed, so it no longer has the database open
  // and leaves no zombie process.
  ~ServerProgram() {
    quillow::EnvironmentVariables::SetServerUrl(saved_);
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    // With an error code the removal reports a failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  int port_;
  pid_t pid_ = 0;
  std::filesystem::path dir_;
  std::string saved_;
};

TEST(WeatherWithTheGameServer, ATypedCityGetsItsCoordinatesAndItsWeather) {
  // Declared before the game, so it is also destroyed after it.
  ServerProgram server;
  harness::GameHarness h(harness::GameOptions{.now = "2026-06-15 12:00:00"});
  h.Store("city", "berlin");
  // The coordinates belong to another city than the typed one, and this mismatch is what calls for
  // a lookup.
  h.Store("cityCoords", R"({"country":"Italy","city":"Rome","lat":41.9,"lon":12.5})");
  h.Store("pl", nlohmann::json{{"money", 100}, {"states", {1000.0, 1000.0, 1000.0}}}.dump());
  h.StartGame();
  quillow::Cont* c = h.cont();
  ASSERT_TRUE(FramesUntil(
      h.engine(),
      [&] {
        // Both results are awaited, since the wait needs a weather name and coordinates that have
        // changed. The setting is parsed anew on each check, and a text that gives no record just
        // keeps the wait going.
        auto coords = quillow::CityWithCoords::Parse(h.Setting("cityCoords"));
        return !c->cWeather.name.empty() && coords && coords->city != "Rome";
      },
      10s));
  auto coords = quillow::CityWithCoords::Parse(h.Setting("cityCoords"));
  EXPECT_EQ(coords->city, "Berlin");
  EXPECT_NEAR(coords->lat, 52.5f, 0.5f);
  EXPECT_EQ(h.Setting("city"), "berlin") << "the typed name stays as typed";
  // Every weather the server names has its look in the window.
  bool known = false;
  for (auto& w : c->weather) known = known || w.Names(c->cWeather.name);
  EXPECT_TRUE(known) << c->cWeather.name;
  // The hour comes from the game's clock, which was set to 12:00.
  EXPECT_EQ(nlohmann::json::parse(h.Setting("weather"))["hour"], 12);
  EXPECT_TRUE(h.Logged("berlin: " + c->cWeather.name));
}

}  // namespace

#endif

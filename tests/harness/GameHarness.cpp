/*
 * Builds an engine on a data folder and steps it by hand. The constructor settles the folder and
 * the log listener, then Open creates the engine, its stores and the recording interface;
 * StartGame brings it to the room, and Frames moves the wall clock and the engine together.
 * clockSeconds_ and logs_ belong to the harness rather than the engine, so they survive the Close
 * and Open inside Restart. Close has to come before the folder is removed or opened again.
 */
#include "harness/GameHarness.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/CredentialStore.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/WebClient.h"
#include "game/Components.h"
#include "game/controller/Cont.h"
#include "game/data/ProgramName.h"
#include "game/life/TimeCont.h"
#include "game/online/EnvironmentVariables.h"
#include "game/online/PlatformServices.h"
#include "game/text/Localization.h"

namespace harness {

namespace fs = std::filesystem;

GameHarness::GameHarness(GameOptions options) : options_(std::move(options)) {
  quillow::RegisterComponents();
  // Tests read English texts whatever the developer's own language is.
  quillow::Localization::SetDeviceLanguageForTests(options_.deviceLanguage);
  // A test never reaches the real game server. Unless it set its own, the game asks a closed
  // port on loopback, which refuses at once: a server name to look up would hold the end of
  // every run until the lookup gave up.
  if (quillow::EnvironmentVariables::ServerUrl() == std::string(QUILLOW_SERVER_URL) ||
      quillow::EnvironmentVariables::ServerUrl() == std::string(QUILLOW_SERVER_URL) + "/")
    quillow::EnvironmentVariables::SetServerUrl("http://127.0.0.1:9/");
  if (options_.dataDir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "quillow-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so afterwards pattern holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dataDir_ = pattern;
    ownsDir_ = true;
  } else {
    dataDir_ = options_.dataDir;
  }
  engine::Log::SetEcho(options_.echoLog);
  // Subscribed before Open so that lines logged while the engine is being built are kept too. The
  // callback holds this, so it has to be unsubscribed before the harness goes.
  logSubscription_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { logs_.push_back(e); });
  try {
    Open();
  } catch (...) {
    // A harness that never opened leaves nothing behind: no listener, no folder.
    engine::Log::Unsubscribe(logSubscription_);
    engine::Log::SetEcho(true);
    if (ownsDir_) {
      // The error_code form does not throw on a failed removal, which would otherwise replace the
      // exception being passed on.
      std::error_code ec;
      fs::remove_all(dataDir_, ec);
    }
    throw;
  }
}

GameHarness::~GameHarness() {
  // Closing comes first: lines logged during shutdown still reach logs_, and the folder is no
  // longer in use when it is removed.
  Close();
  engine::Log::Unsubscribe(logSubscription_);
  engine::Log::SetEcho(true);
  quillow::Localization::SetDeviceLanguageForTests(std::nullopt);
  if (ownsDir_) {
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
}

void GameHarness::Open() {
  folder_.emplace(engine::DataFolder::Open(dataDir_, quillow::kProgramName));
  engine::EngineConfig config;
  config.assetsDir = QUILLOW_ASSETS_DIR;
  config.dataDir = folder_->path();
  config.version = QUILLOW_VERSION;
  config.developmentBuild = options_.developmentBuild;
  config.seed = options_.seed;
  engine_ = std::make_unique<engine::Engine>(config, engine::SettingsStore::Open(folder_->SettingsPath()),
                                             std::make_unique<engine::CredentialStore>(folder_->CredentialsPath()));
  auto gui = std::make_unique<engine::RecordingGui>();
  // The engine takes ownership on the next line; this plain pointer is valid only until Close
  // destroys the engine.
  gui_ = gui.get();
  engine_->SetGui(std::move(gui));
  auto& clock = engine_->clock();
  clock.SetUtcOffset(options_.utcOffsetHours * 3600);
  auto start = engine::ParseDateTime(options_.now);
  if (!start) throw std::runtime_error("bad --now in the test: " + options_.now);
  // clockSeconds_ is zero on the first opening. After Run(90) and Restart(3600) from 12:00:00 it
  // adds 3690 s, and the new run starts at 13:01:30.
  clock.SetManual(engine::AddSeconds(*start, clockSeconds_));
}

void GameHarness::Close() {
  // If Open failed during a Restart before making an engine, the destructor's call finds nothing
  // to shut down.
  if (!engine_) return;
  engine_->Shutdown();
  engine_.reset();
  // The process-wide services belong to this run of the game.
  quillow::PlatformServices::Reset();
  gui_ = nullptr;
  folder_.reset();
}

std::unique_ptr<GameHarness> GameHarness::Returning(GameOptions options) {
  auto h = std::make_unique<GameHarness>(std::move(options));
  // The save has to be in the store before StartGame, which runs the loading scene.
  h->Store("pl", R"({"money":100,"states":[1000.0,1000.0,1000.0]})");
  h->StartGame();
  h->Frames(40);
  return h;
}

void GameHarness::StartGame() {
  engine_->scenes().LoadScene(0);
  // A server on loopback answers in real time: the frames wait a little for it, for a few
  // seconds at most.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The wait ends at 2000 passes or ten real seconds, whichever comes first, and then throws.
  for (int i = 0; i < 2000 && std::chrono::steady_clock::now() < end; ++i) {
    Frames(1, 0.0f);
    if (!engine_ || engine_->shutDown()) break;
    // Main counts as reached only once its Cont exists and reports loaded; another scene, such as
    // the freeze screen, ends the wait at once.
    if (activeScene() != "Loading" && (activeScene() != "Main" || (cont() && cont()->loaded))) return;
    if (engine_->web().activeCount() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  throw std::runtime_error("the game did not reach the room");
}

void GameHarness::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) {
    engine_->clock().Advance(dt);
    clockSeconds_ += dt;
    // The clock has already moved by dt, once, however many engine frames the loading scene runs
    // for it.
    if (LoadingSceneUp())
      RunLoadingScene(dt);
    else
      engine_->Frame(dt);
    // A quit drops the frames that remain of n.
    if (engine_->quitRequested()) {
      Quit();
      return;
    }
  }
}

void GameHarness::Run(double seconds, float dt) {
  // The half rounds to the nearest count: 90 / 0.1f comes out just under 900, and plain truncation
  // would run 899 frames.
  int n = int(seconds / dt + 0.5);
  Frames(n, dt);
}

void GameHarness::Pause() { engine_->Pause(true); }
void GameHarness::Resume() { engine_->Pause(false); }

void GameHarness::AwayFor(double seconds) {
  Pause();
  engine_->clock().Advance(seconds);
  // Counted here as well because no frame runs while the game is away; otherwise a later Restart
  // would set the clock back.
  clockSeconds_ += seconds;
  Resume();
}

void GameHarness::Quit() { engine_->Shutdown(); }

void GameHarness::Restart(double secondsLater) {
  Close();
  // Added before Open, which sets the new engine's clock from this sum.
  clockSeconds_ += secondsLater;
  Open();
  StartGame();
}

quillow::Cont* GameHarness::cont() { return quillow::Cont::use(); }
quillow::TimeCont* GameHarness::clock() { return quillow::TimeCont::use; }

void GameHarness::RunLoadingScene(float dt) {
  // StartGame passes a dt of zero, which would give the loading steps no time, so 0.05 is the
  // least; a dt of 0.1 stays 0.1.
  const float step = std::max(dt, kLoadingFrame);
  for (int i = 0; i < kLoadingFramesPerStep; ++i) {
    engine_->Frame(step);
    if (!LoadingSceneUp() || engine_->quitRequested()) return;
    // An answer comes in real time: a moment is given to it (a closed port refuses at once).
    if (engine_->web().activeCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Once the next scene has been requested this is false, so the coming frames run with the test's
// own dt.
bool GameHarness::LoadingSceneUp() const { return activeScene() == "Loading" && !engine_->scenes().loadPending(); }

std::string GameHarness::activeScene() const {
  auto* s = engine_->scenes().activeScene();
  return s ? s->name() : std::string{};
}

std::string GameHarness::Setting(const std::string& key, const std::string& fallback) {
  return engine_->settings().GetString(key, fallback);
}

void GameHarness::Store(const std::string& key, const std::string& value) {
  engine_->settings().SetString(key, value);
  engine_->settings().Save();
}

void GameHarness::StoreInt(const std::string& key, int value) {
  engine_->settings().SetInt(key, value);
  engine_->settings().Save();
}

bool GameHarness::Logged(const std::string& part) const { return CountLogged(part) > 0; }

// Counts log entries, not occurrences: an entry that contains the part twice adds one. Entries
// from before a Restart are included.
int GameHarness::CountLogged(const std::string& part) const {
  int n = 0;
  for (auto& e : logs_)
    if (e.message.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace harness

// quillow: the desktop game. Runs the scenes from the shipped data with the player's saved
// game in the data folder.
#include <csignal>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Options.h"
#include "engine/CredentialStore.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/StoreError.h"
#include "game/Components.h"
#include "game/core/Cont.h"
#include "game/ui/GUIManager.h"
#include "game/online/EnvironmentVariables.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// One line about the game: the needs in percent, money and pills.
void PrintSummary() {
  quillow::Cont* c = quillow::Cont::use();
  if (!c || !c->data.states || c->data.states->size() < 3) {
    std::printf("quillow: no game is running\n");
    return;
  }
  const auto& s = *c->data.states;
  std::printf("quillow: fullness %d%%, cheerfulness %d%%, mood %d%%, money %d, pills %d\n", c->Percent(s[0]),
              c->Percent(s[1]), c->Percent(s[2]), c->data.money, c->data.nootrop);
  // What the game would show: the text window, when one is open.
  if (quillow::GUIManager* gui = quillow::GUIManager::use(); gui && !gui->helpText[0].empty())
    std::printf("[%s]\n%s\n", gui->helpText[0].c_str(), gui->helpText[1].c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "quillow: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("quillow %s\n", QUILLOW_VERSION);
    return 0;
  }

  std::string dir = options->dataDir.empty() ? engine::DataFolder::DefaultPath() : options->dataDir;
  std::optional<engine::DataFolder> folder;
  std::unique_ptr<engine::SettingsStore> settings;
  try {
    folder.emplace(engine::DataFolder::Open(dir));
    settings = engine::SettingsStore::Open(folder->SettingsPath());
  } catch (const engine::StoreError& e) {
    std::fprintf(stderr, "quillow: %s\n", e.what());
    return 1;
  }

  quillow::RegisterComponents();
  engine::EngineConfig config;
  config.assetsDir = QUILLOW_ASSETS_DIR;
  config.version = QUILLOW_VERSION;
  config.seed = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Engine engine(config, std::move(settings),
                        std::make_unique<engine::CredentialStore>(folder->CredentialsPath()));
  if (options->now) engine.clock().StartAt(*engine::ParseDateTime(*options->now));
  if (!options->serverUrl.empty() && !quillow::EnvironmentVariables::SetServerUrl(options->serverUrl)) {
    std::fprintf(stderr, "quillow: --server-url needs an address\n");
    return 2;
  }

  // A language chosen on the command line is remembered, as a choice in the settings is.
  if (!options->lang.empty()) {
    engine.settings().SetString("lang", options->lang);
    engine.settings().Save();
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  engine.scenes().LoadScene(0);

  if (options->frames) {
    // Headless run: the frames follow one another at once, each a sixtieth of a second.
    for (int i = 0; i < *options->frames && !engine.quitRequested() && !g_stop; ++i) engine.Frame(1.0f / 60.0f);
    PrintSummary();
  } else {
    std::fprintf(stderr, "quillow: running without a window until interrupted (Ctrl+C saves and quits)\n");
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!engine.quitRequested() && !g_stop) {
      auto frameStart = clock::now();
      float dt = std::chrono::duration<float>(frameStart - last).count();
      last = frameStart;
      engine.Frame(dt);
      auto budget = std::chrono::microseconds(1000000 / std::max(1, engine.targetFrameRate));
      std::this_thread::sleep_until(frameStart + budget);
    }
  }
  engine.Shutdown();
  return 0;
}

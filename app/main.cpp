// quillow: the desktop game. Runs the scenes from the shipped data with the player's saved
// game in the data folder, in a window (or headless for a summary with --frames).
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/BrowserLink.h"
#include "app/Languages.h"
#include "app/Options.h"
#include "app/Programs.h"
#include "app/RoomRenderer.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/SdlAudioBackend.h"
#include "app/SdlGuiBackend.h"
#include "app/SdlWindow.h"
#include "app/ShippedData.h"
#include "app/Summary.h"
#include "app/Widget.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/CredentialStore.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/StoreError.h"
#include "game/Components.h"
#include "game/data/ProgramName.h"
#include "game/device/DesktopWidgetIntegration.h"
#include "game/online/EnvironmentVariables.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

constexpr float kFrameTime = 1.0f / 60.0f;

// When the program started, for the log line that says how long the room took to appear.
const auto g_started = std::chrono::steady_clock::now();

// Frames one after another at once, each a sixtieth of a second.
void RunHeadless(engine::Engine& engine, int frames) {
  for (int i = 0; i < frames && !engine.quitRequested() && !g_stop; ++i) engine.Frame(kFrameTime);
  app::PrintSummary();
}

// The window: until it is closed, or for a number of frames with a picture of the last.
int RunWindow(engine::Engine& engine, app::SdlWindow& window, const app::Options& options) {
  engine::Log::Info("Drawing with SDL's " + window.rendererName() + " renderer");
  engine.openUrl = app::OpenInBrowser;
  engine.runProgram = app::RunProgram;
  engine.SetGui(std::make_unique<engine::Gui>(
      std::make_unique<app::SdlGuiBackend>(window.renderer(), engine.config().assetsDir)));
  // Pictures of frames are taken in silence.
  if (options.screenshot.empty()) engine.audio().SetBackend(app::SdlAudioBackend::Open(engine.config().assetsDir));
  app::RoomRenderer room(window.renderer());
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  bool roomShown = false;
  for (int frame = 0; !engine.quitRequested() && !g_stop; ++frame) {
    const auto frameStart = clock::now();
    window.FollowShape(engine.screenOrientation);
    auto events = window.Pump(engine.input());
    if (events.quit) break;
    if (events.minimized) engine.Pause(true);
    if (events.restored) engine.Pause(false);
    engine.screenWidth = window.width();
    engine.screenHeight = window.height();
    auto now = clock::now();
    float dt = options.frames ? kFrameTime : std::min(0.25f, std::chrono::duration<float>(now - last).count());
    last = now;
    window.BeginFrame();
    room.Draw(engine);  // the room first; the interface is drawn over it during the frame
    engine.Frame(dt);
    window.SetTextInput(engine.gui().typing());
    bool lastFrame = options.frames && frame + 1 >= *options.frames;
    if (lastFrame && !options.screenshot.empty()) {
      std::string error;
      if (!window.SaveScreenshot(options.screenshot, error)) {
        std::fprintf(stderr, "quillow: the picture %s could not be written: %s\n", options.screenshot.c_str(),
                     error.c_str());
        return 1;
      }
    }
    window.Present();
    if (!roomShown && engine::Camera::main() && room.complete()) {
      roomShown = true;
      char line[96];
      std::snprintf(line, sizeof line, "The room was first drawn whole %.2f s after start",
                    std::chrono::duration<double>(clock::now() - g_started).count());
      engine::Log::Info(line);
    }
    if (lastFrame) {
      app::PrintSummary();
      break;
    }
    // The graphics level's frame-rate cap (pictures of frames are taken as fast as they come).
    if (!options.frames && engine.targetFrameRate > 0)
      std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1000000 / engine.targetFrameRate));
  }
  return 0;
}

}  // namespace

// `--widget`: the state from the panel file, carried on to now; the game itself does not start.
int PrintWidget(const app::Options& options) {
  const std::string dir =
      options.dataDir.empty() ? engine::DataFolder::DefaultPath(quillow::kProgramName) : options.dataDir;
  const std::string path = dir + "/" + quillow::DesktopWidgetIntegration::kFileName;
  engine::Clock clock;
  if (options.now) clock.StartAt(*engine::ParseDateTime(*options.now));
  const double now = std::chrono::duration<double>(clock.UtcNow().time_since_epoch()).count();
  std::string error;
  auto state = app::ReadWidgetState(path, app::ShippedDataDir() + "/content/difficulty.json", now, error);
  const bool json = *options.widget == "json";
  if (!state) {
    // A panel shows something short either way; the reason goes to the error output.
    std::fprintf(stderr, "quillow: %s\n", error.c_str());
    if (json)
      std::printf(
          "{\"text\":\"-\",\"tooltip\":\"Quillow: no game to show yet\",\"class\":\"none\",\"percentage\":0}\n");
    else
      std::printf("no game yet\n");
    return std::filesystem::exists(path) ? 1 : 0;
  }
  std::printf("%s\n", (json ? app::WidgetJson(*state) : app::WidgetLine(*state)).c_str());
  return 0;
}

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
  if (options->widget) return PrintWidget(*options);
  if (!options->screenshot.empty() && !options->frames && options->script.empty()) {
    std::fprintf(stderr, "quillow: --screenshot needs --frames N (the picture is of the last frame)\n");
    return 2;
  }
  std::optional<app::Script> script;
  if (!options->script.empty()) {
    if (options->frames) {
      std::fprintf(stderr, "quillow: --script plays its own frames; leave out --frames\n");
      return 2;
    }
    if (!(script = app::ReadScript(options->script, error))) {
      std::fprintf(stderr, "quillow: %s\n", error.c_str());
      return 2;
    }
  }

  const std::string shippedData = app::ShippedDataDir();
  std::optional<std::string> lang;
  if (!options->lang.empty() && !(lang = app::LanguageOption(options->lang, shippedData + "/Language", error))) {
    std::fprintf(stderr, "quillow: %s\n", error.c_str());
    return 2;
  }

  // The window first: without a display there is nothing to play in.
  std::unique_ptr<app::SdlWindow> window;
  const bool headless = (options->frames || script) && options->screenshot.empty() && !(script && script->HasShots());
  if (!headless) {
    window = app::SdlWindow::Open(1280, 720, error);
    if (!window) {
      std::fprintf(stderr,
                   "quillow: there is no display to open a window on (%s).\n"
                   "  To see the game without a screen, run it under Xvfb and take a picture:\n"
                   "    xvfb-run -s '-screen 0 1280x720x24' quillow --frames 120 --screenshot room.png\n"
                   "  or print a summary of the game with: quillow --frames 600\n",
                   error.c_str());
      return 1;
    }
  }

  std::string dir =
      options->dataDir.empty() ? engine::DataFolder::DefaultPath(quillow::kProgramName) : options->dataDir;
  std::optional<engine::DataFolder> folder;
  quillow::RegisterComponents();
  // The game on the data folder; a script opens it again after each time away.
  auto openGame = [&] {
    engine::EngineConfig config;
    config.assetsDir = shippedData;
    config.dataDir = folder->path();
    config.version = QUILLOW_VERSION;
    // A script plays the same every time, chance included.
    config.seed = script ? 1u : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    // A settings file that is no database is kept aside under the date, and the game starts anew.
    engine::Clock stampClock;
    if (options->now) stampClock.StartAt(*engine::ParseDateTime(*options->now));
    std::string stamp = engine::FormatDateTime(stampClock.LocalNow()), setAside;
    std::replace(stamp.begin(), stamp.end(), ' ', '_');
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    auto settings = engine::SettingsStore::OpenOrSetAside(folder->SettingsPath(), stamp, setAside);
    if (!setAside.empty())
      std::fprintf(stderr,
                   "quillow: %s was not a settings file (file is not a database); it is kept as %s and the game starts "
                   "with new settings\n",
                   folder->SettingsPath().c_str(), setAside.c_str());
    auto game = std::make_unique<engine::Engine>(config, std::move(settings),
                                                 std::make_unique<engine::CredentialStore>(folder->CredentialsPath()));
    if (options->now) game->clock().StartAt(*engine::ParseDateTime(*options->now));
    return game;
  };
  std::unique_ptr<engine::Engine> game;
  try {
    folder.emplace(engine::DataFolder::Open(dir, quillow::kProgramName));
    game = openGame();
  } catch (const engine::StoreError& e) {
    std::fprintf(stderr, "quillow: %s\n", e.what());
    return 1;
  }
  engine::Engine& engine = *game;
  if (!options->serverUrl.empty() && !quillow::EnvironmentVariables::SetServerUrl(options->serverUrl)) {
    std::fprintf(stderr, "quillow: --server-url needs an address\n");
    return 2;
  }
  // A language chosen on the command line is remembered, as a choice in the settings is.
  if (lang) {
    engine.settings().SetString("lang", *lang);
    engine.settings().Save();
  }

  // Interrupted, stopped, or the terminal closed: the game saves and quits as on closing.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, OnSignal);
  if (script) {
    game.reset();  // the script starts the game itself, and again after each time away
    return app::PlayScript(*script,
                           {options->script, openGame, window.get(), options->screenshot, [] { return g_stop != 0; }});
  }
  engine.scenes().LoadScene(0);

  int rc = 0;
  if (headless)
    RunHeadless(engine, *options->frames);
  else
    rc = RunWindow(engine, *window, *options);
  engine.Shutdown();
  // The game was saved on the way out; what did not reach the disk is lost, and says so.
  try {
    engine.settings().Save();
  } catch (const engine::StoreError& e) {
    std::fprintf(stderr, "quillow: the game could not be saved: %s\n", e.what());
    return rc != 0 ? rc : 1;
  }
  return rc;
}

#pragma once
// Runs the real game headless for tests and benchmarks: the scenes from data/, a settings
// store in a temporary folder, a hand-driven wall clock, a chosen seed and the recording
// interface. Every harness is a whole new run; nothing is shared between two of them
// except what they share on purpose through the same data folder.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RecordingGui.h"

namespace quillow {
class Cont;
class TimeCont;
}  // namespace quillow

namespace harness {

struct GameOptions {
  std::string now = "2026-06-15 12:00:00";  // local time the clock starts at
  int utcOffsetHours = 3;                   // the player's zone (east of UTC is positive)
  uint32_t seed = 1;
  std::string dataDir;  // empty: a fresh temporary folder, removed afterwards
  bool developmentBuild = false;
  bool echoLog = false;                    // also print the game's log
  std::string deviceLanguage = "English";  // the device language a first start sees
};

class GameHarness {
 public:
  explicit GameHarness(GameOptions options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // A game already under way (a stored save, so no tutorial covers the room), started and
  // run for a moment: the room as a returning player sees it.
  static std::unique_ptr<GameHarness> Returning(GameOptions options = {});

  // The loading scene's steps take frame time, while the wall clock moves only as the test
  // says (by nothing in StartGame), so a test knows exactly how long the game was away. One
  // frame of the test runs the loading scene's frames of kLoadingFrame through, up to
  // kLoadingFramesPerStep of them, until it asks for the next scene; a request in flight is
  // given a millisecond of real time for each of those frames.
  static constexpr float kLoadingFrame = 0.05f;
  static constexpr int kLoadingFramesPerStep = 40;

  // Starts the game from the loading scene and runs frames of no wall-clock time until the
  // room has started (or the freeze screen is up).
  void StartGame();
  // Runs n frames of dt seconds each (the loading scene's as said above); the wall clock
  // moves on by dt with each.
  void Frames(int n, float dt = 1.0f / 60.0f);
  // Runs frames of dt until `seconds` of game time have passed.
  void Run(double seconds, float dt = 0.1f);
  // The app goes to the background, the clock moves on while it is away, it comes back.
  void Pause();
  void Resume();
  void AwayFor(double seconds);
  // The app quits (the quit callbacks run and the scene unloads).
  void Quit();
  // The player closes the game and opens it again later on the same data folder.
  void Restart(double secondsLater = 0);

  engine::Engine& engine() { return *engine_; }
  engine::RecordingGui& gui() { return *gui_; }
  quillow::Cont* cont();
  quillow::TimeCont* clock();
  std::string activeScene() const;
  const std::string& dataDir() const { return dataDir_; }
  // What the settings store holds (pending writes included).
  std::string Setting(const std::string& key, const std::string& fallback = "");
  // Writes a value straight into the store of this data folder and flushes it.
  void Store(const std::string& key, const std::string& value);
  void StoreInt(const std::string& key, int value);

  // The log lines written since the harness started.
  const std::vector<engine::LogEntry>& logs() const { return logs_; }
  bool Logged(const std::string& part) const;
  int CountLogged(const std::string& part) const;

 private:
  void Open();
  void Close();
  bool LoadingSceneUp() const;
  void RunLoadingScene(float dt);

  GameOptions options_;
  std::string dataDir_;
  bool ownsDir_ = false;
  std::optional<engine::DataFolder> folder_;
  std::unique_ptr<engine::Engine> engine_;
  engine::RecordingGui* gui_ = nullptr;
  std::vector<engine::LogEntry> logs_;
  int logSubscription_ = 0;
  double clockSeconds_ = 0;  // how far the clock has moved from `now`
};

}  // namespace harness

#pragma once
// The running engine: one at a time. Holds the clock, the random source, the routines, the
// scenes, the stores and the frame loop. Tests make one per test; nothing of it outlives it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/ProgramRunner.h"
#include "engine/Random.h"
#include "engine/RenderSettings.h"
#include "engine/RoutineScheduler.h"
#include "engine/ScreenOrientation.h"

namespace engine {

class Component;
class CredentialStore;
class Gui;
class SceneManager;
class SettingsStore;
class WebClient;

struct EngineConfig {
  std::string assetsDir;  // the shipped data folder (scenes, content, language files)
  std::string dataDir;    // the player's data folder (the saves, the panel widget's file)
  std::string version = "0.0.0";
  std::string platform = "Linux";
  bool developmentBuild = false;
  uint32_t seed = 0;
};

class Engine {
 public:
  Engine(EngineConfig config, std::unique_ptr<SettingsStore> settings, std::unique_ptr<CredentialStore> credentials);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine (there must be one).
  static Engine& Get();
  static Engine* TryGet();

  const EngineConfig& config() const { return config_; }
  Clock& clock() { return clock_; }
  Audio& audio() { return audio_; }
  Random& random() { return random_; }
  RoutineScheduler& routines() { return routines_; }
  SceneManager& scenes() { return *scenes_; }
  SettingsStore& settings() { return *settings_; }
  CredentialStore& credentials() { return *credentials_; }
  Gui& gui() { return *gui_; }
  RenderSettings& renderSettings() { return renderSettings_; }  // the ambient light
  WebClient& web() { return *web_; }  // the web requests in flight, polled at every frame's start
  void SetGui(std::unique_ptr<Gui> gui);
  // Fed by the program's backend (or a test); each frame sees what came in before it.
  InputState& input() { return input_; }

  // One frame of `dt` seconds: due scene load, Start, Update, routines, LateUpdate, OnGUI,
  // end-of-frame routines, destruction of removed objects.
  void Frame(float dt);
  // The app goes to the background (true) or comes back (false).
  void Pause(bool paused);
  // The app quits: quit callbacks, then every scene is unloaded with its callbacks.
  void Shutdown();
  // Asked for by the game; the program's loop calls Shutdown after the frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool shutDown() const { return shutDown_; }
  bool paused() const { return paused_; }

  // Frame time.
  float deltaTime() const { return deltaTime_; }
  double time() const { return time_; }
  float timeSinceLevelLoad() const { return float(time_ - levelLoadTime_); }
  int frameCount() const { return frameCount_; }
  int targetFrameRate = 60;
  // The drawing quality the game asks for (0 low, 1 medium, 2 high) and the screen's shape;
  // the program follows them.
  int qualityLevel = 1;
  ScreenOrientation screenOrientation = ScreenOrientation::AutoRotation;
  // Opens a web address in the user's browser; the program sets it (tests record). False,
  // with the reason, when it cannot.
  std::function<bool(const std::string& url, std::string& error)> openUrl;
  // Runs another program and waits for it (RunProgram); the program sets it, tests record.
  ProgramBackend runProgram;
  // The screen (or window) in pixels.
  int screenWidth = 1280;
  int screenHeight = 720;
  // Set while a scene file is being turned into objects: they wake once the scene is whole.
  bool buildingScene = false;

  // Every component, in creation order, for the frame passes and searches.
  const std::vector<Component*>& components() const { return components_; }
  template <class T>
  T* FindObjectOfType() const;

  // Engine hooks.
  void Register(Component* c);
  void Unregister(Component* c);
  void MarkLevelLoaded() { levelLoadTime_ = time_; }
  void ScheduleDestroy() { destroyPending_ = true; }

 private:
  template <class F>
  void ForEach(F&& f);
  void DestroyMarked();

  EngineConfig config_;
  Clock clock_;
  Audio audio_;
  Random random_;
  RoutineScheduler routines_;
  InputState input_;
  RenderSettings renderSettings_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<CredentialStore> credentials_;
  std::unique_ptr<Gui> gui_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<WebClient> web_;
  std::vector<Component*> components_;
  bool componentsDirty_ = false;
  bool destroyPending_ = false;
  float deltaTime_ = 0.0f;
  double time_ = 0.0;
  double levelLoadTime_ = 0.0;
  int frameCount_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

// Calls a component's callback; an exception escaping it is logged as unhandled.
template <class F>
void SafeCall(Component* c, const char* callback, F&& f);

}  // namespace engine

#include "engine/Engine.inl"

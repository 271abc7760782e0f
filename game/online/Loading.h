#pragma once
// The loading scene: makes sure the player's city is known, reads the account through the
// sync service, decides whether the account's save replaces the device's (asking the player
// when this device has a game of its own that the account's would replace), preloads the
// content the stored game needs, and opens the room (or the freeze screen while the stored
// game is frozen). Nothing in it waits on a request: every step is polled frame by frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace quillow {

class ILoadingPlatformService;

// A text of the loading screen as the interface draws it.
struct LoadingText {
  std::string text;
  bool shown = true;
  bool upperCentre = false;  // anchored at its upper centre, in the middle of the screen
  std::string font;          // the language's font, once known
};

class Loading : public engine::Component {
 public:
  // Seconds of loading after which the room no longer waits for content.
  static constexpr float kContentWait = 5.0f;
  // Seconds the save decision waits for the city before it goes on without it.
  static constexpr float kCityWait = 0.3f;
  // One step of the loading text's dots.
  static constexpr float kTick = 0.03f;
  // Cycles of the dots after which a busy account is offered to be skipped.
  static constexpr int kSkipAfterLoops = 50;
  static constexpr int kLoadingWordText = 366;
  static constexpr int kTitleText = 597;
  static constexpr int kSkipText = 586;
  static constexpr int kCannotGoOnText = 750;

  Loading();
  ~Loading() override;

  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void OnGUI() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Sets the title and the loading word again for the current language.
  void UpdateLoadingText();
  void UpdateFonts(const std::vector<LoadingText*>& meshes);
  engine::Routine TextLoading();
  engine::Routine StartLoad();
  // A server save counter the game takes: present, not "logerror", 1 to 9 characters.
  static bool ValidateCode(const std::optional<std::string>& code);
  // The skip button: on with the device's save at once, uploads suspended for this run.
  void SkipSync();

  // The question asked before the account's game replaces a game of this device's own.
  bool AskingToReplace() const { return asking_; }
  // The player's answer: true takes the account's game, false keeps this device's.
  void AnswerReplace(bool takeAccountsGame);

  // Whether the stored game was frozen when it was left.
  static bool StoredGameFrozen();

  float loadingTime() const { return _loadingTime; }
  bool reinited() const { return _reinited; }
  bool skipLoading() const { return _skipLoading; }
  bool roomLoadHeld() const { return async; }

  static inline Loading* use = nullptr;  // the loading scene's controller while it exists

  LoadingText lText;
  LoadingText logoText;
  LoadingText skipButton{.shown = false};  // hidden until offered
  // The settings keys that take the account's save texts, in slot order.
  std::vector<std::string> saves = {"pl", "date"};

 private:
  void OnPlatformDataReceived();
  engine::Routine LoadSave();
  // The account's texts replace the device's, all of them or, when the account's game does
  // not read, none; false then.
  bool RestoreSaves();
  void ForceLoad();
  void Reinit();
  void StopLoadSave();
  void Stop(int text);
  void Open();

  // The held background load of the room: the room is built when the gate lets it in.
  bool async = false;
  ILoadingPlatformService* _loadingService = nullptr;
  bool _reinited = false;
  engine::RoutineId _loadSaveCoroutine;
  engine::RoutineId _loadingTextCoroutine;
  bool _loadingSceneStarted = false;
  float _loadingTime = 0;
  bool _skipLoading = false;

  int dataHandler_ = 0;
  // Gone with the component: an account answer that comes later finds no one to tell.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool asking_ = false;
  std::optional<bool> answer_;
  bool opened_ = false;
  std::string lastWaitLine_;
};

}  // namespace quillow

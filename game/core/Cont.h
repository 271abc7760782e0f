#pragma once
// The game controller: owns the game data, starts the game from the save, advances its
// timers every frame, saves when the app is left and carries the rules that menus,
// events and room objects call by name.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Gui.h"
#include "engine/Routine.h"
#include "game/core/ContentRecords.h"
#include "game/core/DayStat.h"
#include "game/core/DiffLevel.h"
#include "game/core/GameData.h"
#include "game/core/Singleton.h"

namespace quillow {

class PC;
class Player;
class TimeCont;

class Cont : public Singleton<Cont> {
 public:
  Cont();

  // Engine callbacks.
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDisable() override;

  // Saving (the save file).
  void Save();
  void ExitSave();
  static bool CheckJson(const std::string& v);
  void Reset();

  // Life of the game.
  engine::Routine Sync(int v);
  void Freeze();
  bool IsFreezeAvailable() const;
  void TimeMachine();
  void Kill();
  void IgnorePause(int v);
  void Quit();
  void MoneyCheat();
  void NootropCheat();
  void PlusTimeCheat(int v);

  // The start's reading of the save (into the scene's record) and the fitting of its
  // arrays to the content.
  void ReadSave();
  void FitArrays();

  // Opens the numbered dialog n of the menu manager.
  void EventStart(int n);

  // Money: every payment (v >= 0) and income (v < 0) is counted through here.
  bool Purchase(int v);
  void minCPurchase(int v, int c);

  // The tutorial pages, one after another.
  void Tutorial();
  void RestartTutorial();
  void TutorialEnd();

  // One percent of a need at the current difficulty, and a need value in whole percent.
  double Percent() const;
  int Percent(double v) const;
  const DiffLevel& CurrentDiff() const;

  // Raised once near the end of the start-up with the game data.
  std::vector<std::function<void(GameData&)>> SavesLoaded;

  // Run-time state.
  GameData data;
  bool cSave = false;
  bool loaded = false;
  bool firstLoaded = false;
  int cRoom = 0;
  DayStat cTime = DayStat::Auto;
  int cMusic = 0;
  float doorTimer = 0;
  bool useTualet = false;
  bool sleepStat = false;
  bool NightVisionStatus = false;
  bool ignorePause = false;
  int cPurchase = 0;
  bool loanEnd = false;
  int deadReason = -1;
  int Revivals = 0;
  int levelGraphics = 1;
  int cOrient = 0;
  int cPoster = -1, cPosterPlace = -1, oldPosterPlace = -1, cFigure = -1, cFigurePlace = -1;
  Item CurrentOrder;
  std::vector<engine::Color> colors;
  glm::vec2 cloudOffset{0.0f, 0.0f};
  std::string city;
  static inline int clickNum = 0;
  static inline const std::string nl = "\n";
  static inline const std::string ANIMAL_SKIN_KEY = "animalSkin";

  // References set in the scene (found at Awake).
  Player* player = nullptr;
  PC* pc = nullptr;
  TimeCont* timeCont = nullptr;

  // Content tables.
  std::vector<DiffLevel> diffLevels;
  std::vector<float> workStages;
  std::vector<float> tualetStages;
  std::vector<float> waterStages;
  std::vector<glm::vec2> pillowCoof;
  std::vector<ContentEntry> posters;     // poster places on the walls
  std::vector<ContentEntry> figures;     // figure places on the shelf and the rack
  std::vector<ContentEntry> clothes;
  std::vector<ContentEntry> wallpapers;
  std::vector<ContentEntry> carpets;
  std::vector<ContentEntry> clocks;
  std::vector<PetContent> animals;
  std::vector<GameContent> games;
  std::vector<std::string> eats;         // the food object of each food kind

 private:
  engine::Routine StartUp();
  void PrepareMenus();
  void CatchUpTimeAway();
  void Tick();
  engine::Routine FreezeRoutine();
  engine::Routine ContinuePurchase(int v, int c);
  void ShowFood();
  void RegisterMessages();

  std::string playerPath_ = "Player";
  std::string pcPath_ = "PC";
  GameData initial_;   // the scene's record for a new game
  std::string newGameName_ = "Quillow";  // the character's name in a new game
  int sceneFrames_ = 0;
  bool saveRead_ = false;      // a stored game was read at this start
  bool legacyCat_ = false;     // the stored text carries the old "cat" flag
  bool freezePending_ = false;
};

}  // namespace quillow

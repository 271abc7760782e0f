#pragma once
// The character: its need rates, its activity and what is pending for its needs.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/data/GameData.h"
#include "game/life/PlayerSetting.h"
#include "game/life/State.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace quillow {

class DoubleCoin;

class Player : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;

  // The rate at which need i falls now.
  float CalculateStates(int i) const;
  // Mood falls at 100 units per second while someone is at the door (and, unless
  // ignoreOnlyGame, while the character is in the second room).
  bool X100Calmless(int v, bool ignoreOnlyGame) const;
  bool IsSleepWithoutPillows(int v) const;
  bool AquaFeedStat(int v) const;
  bool AnimalX2() const;
  // Changes need s by n whole percent, one percent per frame (negative lowers).
  void PlusStates(int s, int n);
  // Changes need s by v percent of its current value, counting what is still pending.
  void PlusStateFromCurrent(float v, int s);
  // Applies every animated change of the needs still pending, at once.
  void ForcePlusStates();

  // --- Needs (PlayerNeeds.cpp) ---
  void Start() override;  // the needs are caught up when the controller has loaded the save
  void Update() override;
  // The per-frame fall of the needs; the character dies of a need that reaches 0.
  void NeedsFrame(float dt);
  // false when need v does not fall at all now (pillowless sleep or fed fish, no door event).
  bool CheckCalmless(int v) const;
  // The catch-up of the needs over the time the game was closed (on the controller's
  // SavesLoaded); `saveRead` is false for a new game.
  void CatchUpNeeds(GameData& data, bool saveRead);

  // Rate modifiers. Each multiplies a need's rate when it starts and divides it by exactly
  // what it applied when it ends, so the scene's base rates come back whatever happened
  // in between.
  void WorkCoof(bool on);                   // all three needs, by the computer on the desk
  void InternetCoof(bool on);               // mood rises, faster on a better computer
  void GamesCoof(bool on);                  // cheerfulness falls twice as fast, mood rises
  void SleepCoof(bool on);                  // cheerfulness rises, faster at night
  void PillowCoof(bool on, float comfort);  // mood rises by the pillow's comfort factor
  void AnimalCoof(bool on);                 // mood rises while playing with a pet
  void AquariumCoof(int variant);           // 0 takes it back, 1 at work, 2 on the internet
  void ChairCoof(bool on);                  // cheerfulness at the desk, by the chair
  // Re-applies the trash, toilet and thirst modifiers from the rates as they are now.
  void UpdateOtherCoof();
  // Applies (true) or takes back (false) the darkness modifier on cheerfulness.
  void Darkness(bool v);
  // Runs the darkness check: dark enough to sleep and not in the second room.
  void CheckDarkness();
  // The toilet and thirst stages from tTime and waterTime; applied with their messages.
  int TualetStage() const;
  int WaterStage() const;
  void UpdateTualetStage();
  void UpdateWaterStage();
  void TualetMessage();
  void WaterMessage();

  // --- Death (PlayerDeath.cpp) ---
  // The character dies of need v (-1: no particular need); s: the death was found at start.
  void Dead(int v, bool s);

  std::vector<State> states;     // the rate records
  std::vector<int> cPlusStates;  // per need: whole percentages still being animated
  int animal = 0;                // the pet being played with, 1-4; 0 = none
  bool dead = false;
  int cAction = 0;   // the pose
  int cAction2 = 0;  // the long-running activity

  // What the modifiers have applied, so that they can be taken back (0 = none applied).
  float cTrashCoof = 0, cTualetCoof = 0, cWaterCoof = 0, chairCoof = 0;
  int cTualetStage = 0, cWaterStage = 0;      // the toilet and thirst stages last applied
  int aquariumStat = 0;                       // 0 none, 1 at work, 2 on the internet
  int chairStat = 0;                          // 1 while the chair modifier is applied
  bool darkness = false;                      // the darkness modifier is applied
  std::vector<float> chairCoofs;              // per chair of the shop (1 + index of shop[8].cUse): its factor
  bool IsLoaded = false;                      // the needs have been caught up at start
  std::vector<std::function<void()>> Loaded;  // raised when they have

  // ---- Actions (PlayerActions.cpp): poses, walking, activities, taps and the needs panel.
  // LateUpdate runs the actions' part of the frame, after the needs fell in Update: work,
  // learning, the pillow check, taps, the walk and the panel shift.
  void LateUpdate() override;
  void OnGUI() override;
  void SetAction2(int v);
  void DisableAction();
  // Walks to pose v and takes it; g hears "ObjectAnswer" on arrival.
  engine::Routine Action(int v, engine::GameObject* g = nullptr);
  void StartAction(int v, engine::GameObject* g = nullptr);  // starts Action as a routine
  void Go(glm::vec3 v, engine::GameObject* g);
  void Currect(glm::vec3 v);
  void Anim(int v, int n);
  void Work(bool v);
  void Learning();
  void Internet(bool v);
  engine::Routine Games(bool v);
  void Sleep(bool v);
  engine::Routine RestartSleep(bool upgraded = false);
  void Animal(int s, int n);
  void Cat(int s) { Animal(s, 1); }
  void Dog(int s) { Animal(s, 2); }
  void RareCat(int s) { Animal(s, 3); }
  void Caracal(int s) { Animal(s, 4); }
  int GetCAnimal() const { return animal; }
  engine::Routine Eat();
  bool EatStat() const { return eatStat; }
  engine::Routine UseWater();
  // The shop on the computer opens (v true: seated at the desk, the camera turns to the
  // screen) or closes (the camera goes back).
  void Shop(bool v);
  // A tap on the character: the needs panel shows or hides.
  void ClickPlayer();
  // The saved activity starts again at start; with autoMode and none saved, the character
  // sleeps or browses, whichever keeps it alive longer.
  void ResumeActivity();
  // The time away as the running activity used it: coins for L lived seconds of work (S of
  // them sped up) and learning seconds. Each returns what it added and does nothing unless
  // the saved activity is the matching one.
  int CatchUpWork(double lived, double speedUp);
  double CatchUpLearning(double lived, double speedUp);
  // The darkness explanation of the cheerfulness help text.
  std::string darkText() const;
  // The computer model in use (0 without one).
  int ComputerModel() const;
  // The needs panel beside the character is the interface's: it registers its drawing at
  // start, and without it (the rules alone) nothing is drawn.
  static inline void (*drawPanel)(Player& player) = nullptr;
  // (pet index, variant) of a pet activity; (-1, -1) for any other.
  static std::pair<int, int> GetAnimalInfo(int cAction2Value);
  static bool AnimalNum(int v) { return GetAnimalInfo(v).first >= 0; }

  std::vector<PlayerSetting> playerSettings;  // the poses
  std::vector<engine::GameObject*> pos;       // body variants, one shown
  std::vector<engine::GameObject*> arm;       // the two arms
  engine::Animator* a = nullptr;
  glm::vec3 target{0.0f};  // where the character walks; zero = not walking
  float walkSpeed = 5;
  float buttonTimer = 0;
  engine::GameObject* objAnswer = nullptr;
  bool guiStat = false;  // the needs panel is shown
  int clickCount = 0;
  float shX = 0;
  bool work = false, learning = false, internet = false, games = false, sleep = false;
  bool eatStat = false;
  DoubleCoin* _doubleCoin = nullptr;  // the coin offered beside the panel after each coin earned
  float cpc = 0;                      // pillow comfort level of the running sleep
  bool maskStat = false;

 private:
  engine::Routine PlusStatesRoutine(int s, int n);
  void Multiply(int need, float f);
  void TakeBack(int need, float& applied);

  // Factors applied by the activity modifiers (0 = none applied).
  float workCoof_ = 0, internetCoof_ = 0, gamesCheerCoof_ = 0, gamesMoodCoof_ = 0;
  float sleepCoof_ = 0, pillowCoof_ = 0, animalCoof_ = 0, aquariumCoof_ = 0;
  // Actions.
  void ConfigureActions(const nlohmann::json& fields);
  void AwakeActions();
  void UpdateWork(float dt);
  void UpdateTaps();
  void UpdateWalk(float dt);
  void UpdatePanelShift(float dt);
  void ShowBody(int variant);
  int PillowLevel() const;
  engine::Routine EatRoutine();
  engine::Routine GamesCurrent();
  engine::Routine HidePanelLater(int tap);
  bool pointerWasDown_ = false;
  float pressTime_ = 0;
};

}  // namespace quillow

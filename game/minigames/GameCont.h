#pragma once
// The mini-games' referee: it decides whether a game may be played now, starts and ends
// runs, counts hits and attempts, shows the score line and paces the moves. Each game's own
// objects do the throwing and the catching.
//
// A run has ten attempts and is rewarded once a day: at its end the mood rises by the score
// in percent, doubled from ten points on. A rewarded advert grants one extra run a day; a
// practice run can be played at any time and leaves nothing behind.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Audio.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/Texture.h"
#include "game/minigames/GameClass.h"

namespace quillow {

class Cont;
struct GameSave;

class GameCont : public engine::Singleton<GameCont> {
 public:
  static constexpr int kAttempts = 10;

  // Scene fields: "games" (the list of games; index = game number), "arrow" (the hint
  // arrow's picture), "sounds" (the throw's, the hit's and the splash's sound).
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDisable() override;

  void UpdateStat();
  void UpdateStat(int v);
  // Starts (stat) or ends a run of game v; false only when a start was refused.
  bool StartGames(int v, bool stat);
  void TrashGame(int v) { StartGames(0, v == 1); }
  void StreetGame(int v) { StartGames(1, v == 1); }
  void DartsGame(int v) { StartGames(2, v == 1); }
  void Hit();
  void Attempt();
  engine::Routine NextMove();
  void HideArrow() { firstMove = false; }
  void SetName();
  void UpdatePText();
  engine::Routine WaitSetActiveObj(int v, bool stat);
  void DeleteMGObjects();

  // The games' sounds: a throw, a hit, a splash.
  enum class Sound { Throw = 0, Hit = 1, Splash = 2 };
  void PlaySound(Sound s);

  // The game's record in the save (made when missing).
  GameSave& Save(int v);
  // The game in progress, or none.
  GameClass* Current();
  // The game allows a move now and no message is open: the throwing hands may act.
  bool MayMove(int v) const;
  // The day of the year of the game clock.
  int Today() const;
  // The mood gain of a run of p points, in percent.
  static int Reward(int p) { return p < 10 ? p : 2 * p; }

  Cont* c = nullptr;
  int cGame = -1;
  std::vector<GameClass> games;
  engine::TexturePtr arrowGUI;
  bool firstMove = false;
  float fmTimer = 0;
  std::string title;  // the window's title during a run
  std::vector<engine::AudioClipPtr> sounds;

  // The first move's hint arrow is the interface's: it registers its drawing at start, and
  // without it (the rules alone) nothing is drawn.
  static inline void (*drawArrow)(GameCont& game) = nullptr;

 private:
  bool Available(int v);
  bool TimeFits(const GameClass& g) const;
  bool LightHolds(const GameClass& g) const;
  void RefuseStart(int v);
  void EndRun(int v);
  // The screen's side (GameContScreen.cpp).
  void EnableEntry(const GameClass& g);
  void SetView(glm::vec3 pos, glm::vec3 rot);
  void SetCurrentAction(int nameNum);
  void ShowScoreLine(const std::string& line);
  bool MessageOpen() const;
  engine::Routine LoadSounds();
  // What the games' availability hangs on, to notice when it changes.
  struct Conditions {
    bool light = false;
    int phase = 0;
    bool dark = false;
    int day = 0;
    bool operator==(const Conditions&) const = default;
  };
  Conditions Now() const;
  Conditions seen_;
  std::vector<std::string> soundNames_;
};

}  // namespace quillow

#pragma once
// A pet in the room: it roams its free floor on its own (a walk to a random point, then an
// idle action, then another walk), begs at the character when hungry, plays with the
// character when asked, eats from its food reserve and dies when the reserve runs out.
// The pet's food and state live in the game data; this component shows and moves it.
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "game/life/State.h"
#include "game/living/AnimalSetting.h"
#include "game/living/FreeFloor.h"

namespace engine {
class SpriteRenderer;
}

namespace quillow {

class Cont;

class Animal : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // The model of the look in use; a look with no model leaves the pet without one.
  void InitInstance();
  // At start (with the seconds the game was closed) and when the pet arrives (0): a pet
  // whose food is gone lies dead; otherwise the time away is eaten.
  void Activate(double awaySeconds);
  // One frame of eating (the controller calls it for every pet).
  void UpdateSpecs(float dt);
  void Dead(bool v);
  bool IsDead() const { return dead; }
  bool DeadBefore() const { return deadBefore; }
  bool IsPlaying() const { return playerAction; }
  // Alive again with a full reserve.
  void Restore();
  // Food given (or taken, n < 0): one percent unit a frame, n times.
  void PlusStates(int n);
  void ForcePlusStates();
  void RandomAction();
  void SetTarget(glm::vec3 v);
  void SetAction(int v, bool smooth = true);
  void Anim(int v, bool smooth);
  void PlayerAction(int v);
  void HungryAction(int v);
  engine::Routine RunToTarget(glm::vec3 t);
  void SetFixDirection(int v);
  void SetSpeed(float v);
  void DropSpeed();

  // The pet's saved food reserve and its percent (0..100).
  double Food() const;
  int FoodPercent() const;
  bool Owned() const;
  bool InRoom() const;
  // The pet's place on the floor (x, z).
  glm::vec2 FloorPos() const;
  glm::vec3 Target() const { return target; }
  float WalkClipSpeed() const { return walkClipSpeed_; }
  const std::string& Clip() const { return clip_; }
  bool HasModel() const { return instance; }

  // Scene fields.
  std::vector<AnimalSetting> playerSettings;
  std::vector<AnimalSetting> hungryActions;
  State state;
  glm::vec2 posMin{-5, -6}, posMax{5, 2};
  float animRunCoof = 0.33f;
  glm::vec2 randTime{2, 5};
  bool runOffFeet = false;
  int num = 0;
  std::string playerMessage = "Cat";
  glm::vec2 guiPos{-1, 3.75f};
  std::vector<std::string> downloadableContent;  // per look: the name its pose pictures begin with
  int deadPS = 0;
  // The character is on the pet's feet within this distance on the floor; 0: a trigger
  // volume of the pet's own says so (a distance costs the frame far less than a trigger).
  float feetRadius = 0;
  // The pet's voice: "beg", "play" and "dead", each a sound asset.
  std::map<std::string, engine::AudioClipPtr> sounds;
  FreeFloor floor;

  // State.
  glm::vec3 target{0.0f};
  int cAction = 0;
  float speed = 0;
  float guiX = 0;
  bool drop = false;
  glm::vec2 startVector{1, 0};  // start scale x and height y
  int randCount = 0;
  bool dead = false;
  bool deadBefore = false;
  int cPlusState = 0;
  bool playerAction = false;
  bool hAction = false;
  bool instance = false;
  bool playerOnFeet = false;  // the character stands in the pet's trigger volume

 private:
  Cont* cont() const;
  engine::Routine SetActionRoutine(int v, bool smooth);
  engine::Routine PlayerActionRoutine(int v);
  engine::Routine HungryActionRoutine(int v);
  engine::Routine PlusStatesRoutine(int n);
  engine::Routine DeadMoodLoss();
  void Walk(float dt);
  void ShowClip(const std::string& name, float fade);
  void Voice(const std::string& what) const;
  glm::vec3 FreePlace(glm::vec3 p) const;
  glm::vec3 PlayerPosition() const;
  void EndPlay();

  engine::SpriteRenderer* picture_ = nullptr;
  std::map<std::string, engine::TexturePtr> poses_;  // the look's pose pictures, by clip
  int instanceSkin_ = -1;                            // the look the pictures are of
  std::string clip_;
  float walkClipSpeed_ = 0;
  bool waitingForArrival_ = false;  // a run to a place is under way
  engine::RoutineId actionRoutine_;
  engine::RoutineId plusRoutine_;
  bool startedDefault_ = false;
};

}  // namespace quillow

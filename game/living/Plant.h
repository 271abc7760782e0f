#pragma once
// The potted plant by the window: its water drains in real time and, once fertilised, the
// fertiliser lasts a day. A living plant softens every loss of mood (by a quarter, by half
// while fertilised). It withers as its water runs low and dies when the water is gone; the
// fertiliser running out never kills it. Its menu is an entry of the window's menu.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "game/life/State.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace quillow {

class Cont;

class Plant : public engine::Component {
 public:
  static constexpr int kWater = 0, kFertilizer = 1;

  // Scene fields: "states" (water, fertiliser), "pot" (the visible plant under this object),
  // "living" and "withered" (its pictures' objects), "growth" (the living picture per stage:
  // thirsty, grown, in flower while fertilised), "ferfilizerTime", "waterSound".
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The water full, the fertiliser kept, the plant alive.
  void RestoreData();
  // The plant dies; with `start` (and standing in the room) the death is told and costs mood.
  void PlantDead(bool start);
  bool IsDead() const { return dead; }
  void PlusStates(int s, int n);
  void ForcePlusStates();

  // Bought and standing in the room.
  bool IsActive() const;
  bool IsFertilizer() const;
  // What a loss of mood is multiplied by: 1 without a living plant in the room.
  float Coeficient() const;
  // The plant's model is in the room (bought, or taken out to be ordered).
  bool Exists() const;
  // The plant was taken out for an order: it lives from now on.
  void Obtain();
  void Show(bool v);
  std::vector<double>& Data();
  double Limit() const;
  // The full value of reserve i and one percent of it.
  double Full(size_t i) const;
  double Unit(size_t i) const;

  void Drain(double dt);
  void StartUp(double secondsAway);

  Cont* c = nullptr;
  engine::GameObject* obj = nullptr;  // the visible plant
  std::vector<State> states;
  engine::SpriteRenderer* spriteRenderer = nullptr;      // living
  engine::SpriteRenderer* spriteRendererDead = nullptr;  // withered
  std::vector<engine::TexturePtr> growth;
  std::vector<int> cPlusStates;
  bool dead = false;
  float ferfilizerTime = 86400;
  std::string waterSound;  // heard as the plant is watered
  bool started = false;

 private:
  engine::Routine PlusStatesRoutine(int s, int n);
  engine::Routine PlantDeadRoutine(bool start);
  void SetFertilizerRate();
  void Look();
  std::string potPath_ = "Pot", livingPath_, witheredPath_;
  std::vector<std::string> growthNames_;
  bool obtained_ = false;
  bool startSeen_ = false;
};

}  // namespace quillow

#pragma once
// The potted plant by the window: its water drains in real time and, once fertilised, the
// fertiliser lasts a day. A living plant softens every loss of mood (by a quarter, by half
// while fertilised). It withers as its water runs low and dies when the water is gone; the
// fertiliser running out never kills it. Its menu is an entry of the window's menu.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Routine.h"
#include "engine/Texture.h"
#include "game/living/LivingReserves.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace quillow {

class Plant : public LivingReserves {
 public:
  static constexpr int kWater = 0, kFertilizer = 1;

  // Scene fields: "states" (water, fertiliser), "pot" (the visible plant under this object),
  // "living" and "withered" (its pictures' objects), "growth" (the living picture per stage:
  // thirsty, grown, in flower while fertilised), "ferfilizerTime", "waterSound".
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void OnDestroy() override;

  // The water full, the fertiliser kept, the plant alive.
  void RestoreData();
  // The plant dies; with `start` (and standing in the room) the death is told and costs mood.
  void PlantDead(bool start);

  // Bought and standing in the room.
  bool IsActive() const;
  bool InRoom() const override { return IsActive(); }
  bool IsFertilizer() const;
  // What a loss of mood is multiplied by: 1 without a living plant in the room.
  float Coeficient() const;
  // The plant's model is in the room (bought, or taken out to be ordered).
  bool Exists() const override;
  // The plant was taken out for an order: it lives from now on.
  void Obtain();
  std::vector<double>& Data() override;
  // The fertiliser lasts ferfilizerTime seconds and counts in hundredths of it.
  double Full(size_t i) const override;
  double Unit(size_t i) const override;

  // The fertiliser counts down only while it lasts.
  void Drain(double dt) override;
  // A fresh plant is watered through, a saved one loses the time the game was closed; a
  // plant found dried out stays dead untold.
  void StartUp(double secondsAway) override;

  engine::SpriteRenderer* spriteRenderer = nullptr;      // living
  engine::SpriteRenderer* spriteRendererDead = nullptr;  // withered
  std::vector<engine::TexturePtr> growth;
  float ferfilizerTime = 86400;
  std::string waterSound;  // heard as the plant is watered

 private:
  // Only the water running out kills it.
  bool Vital(size_t i) const override { return i == size_t(kWater); }
  void Die() override { PlantDead(true); }
  void Look(float dt) override;
  engine::Routine PlantDeadRoutine(bool start);
  void SetFertilizerRate();
  std::string potPath_ = "Pot", livingPath_, witheredPath_;
  std::vector<std::string> growthNames_;
  bool obtained_ = false;
};

}  // namespace quillow

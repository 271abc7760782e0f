#pragma once
// The aquarium's and the plant's menus on screen: their entries kept true to the living
// thing (feed while hungry, revive while dead, clean while the water is dirty; water, the
// fertiliser and revival for the plant), and under them one bar per reserve with its icon
// and an information button. The plant's menu is an entry of the window's menu, put there
// when the room starts.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/Component.h"

namespace quillow {

class Aquarium;
class ClickObject;
class Plant;
struct State;

class AquariumMenu : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void Render(glm::vec2 at);

 private:
  Aquarium* aquarium_ = nullptr;
  ClickObject* co_ = nullptr;
};

class PlantMenu : public engine::Component {
 public:
  // Scene fields: "window" (the clickable window), "entry" (the plant's entry of its menu).
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void Render(glm::vec2 at);

 private:
  // The plant's entry of the window's menu (found again each time: the list may grow).
  struct MainActions* Entry();
  Plant* plant_ = nullptr;
  ClickObject* co_ = nullptr;
  std::string windowPath_ = "Room/Window";
  nlohmann::json entry_;
  int entryNameNum_ = 0;
};

// One reserve's bar with its icon and information button, at row `row` under `at`. The
// button shows the reserve's name and percentage, and how long it lasts (`empty` once gone).
// `percentFirst` writes the percentage at the top of the text (the fertiliser).
void ReserveBar(const State& state, double value, double full, glm::vec2 at, int row, int empty, bool percentFirst,
                bool fertilizerColours);

}  // namespace quillow

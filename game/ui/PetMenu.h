#pragma once
// A pet's menu in the room: its entries follow the pet's life (playing needs food, a dead
// pet offers only revival and taking it away), its title is the pet's name, the menu
// floats over the pet clear of the character, and under the title a bar shows its food.
#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace quillow {

class Animal;
class ClickObject;

class PetMenu : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;

  // The menu's header: the food bar, its icon and the information button.
  void GUIRenderer(glm::vec2 at);

 private:
  Animal* animal_ = nullptr;
  ClickObject* menu_ = nullptr;
};

}  // namespace quillow

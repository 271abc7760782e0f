#pragma once
// The trash can: it shows the trash inside while there is some, and the bag is taken out
// of it to be carried to the rubbish chute in the yard. While the bag is out the can cannot
// be tapped, and the chute's throw entry is offered.
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GuiTypes.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace quillow {

class Cont;

class Trash : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;

  // The trash inside is shown while there is some and the bag is still in the can.
  void ShowTrash();
  // The bag is taken out: it goes into the character's hands and the can is closed to taps.
  void GetTrash();
  // The bag went down the chute: it leaves the hands and the can is open to taps again.
  void DropBag();
  bool BagOut() const { return bagOut_; }

  // The colour of the can's bar for a bar value v (0..100): green when empty, yellow at
  // half, orange when full.
  static engine::Color BarColour(float v);
  // The can's information text.
  static std::string InfoText(int t);

  Cont* c = nullptr;
  engine::GameObject* r = nullptr;           // the trash inside the can
  engine::GameObject* pt = nullptr;          // the bag the character carries
  engine::GameObject* chute = nullptr;       // the rubbish chute
  glm::vec3 handOffset{0.55f, 0.2f, -0.2f};  // where the bag hangs beside the character

 private:
  engine::Routine CloseCan();
  std::string insidePath_ = "Inside";
  std::string bagPath_;
  std::string chutePath_;
  bool bagOut_ = false;
  bool shownAtStart_ = false;
};

}  // namespace quillow

#pragma once
// A door of the room: the front door, where deliveries and visitors arrive, or the
// neighbour's door across the landing. It swings open and shut; when the character
// arrives at the front door with something waiting there, the door routine runs.
#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace quillow {

class door : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;

  void Open();
  void Close();
  // The character arrived at the door (or it was tapped with nothing to walk to).
  void Click();

  bool IsOpen() const { return open_; }

  bool neighbour = false;  // the neighbour's door, not ours
  bool clickable = true;   // off while the neighbour's door is being visited
  float openAngle = 90;    // degrees the leaf swings around the vertical axis

 private:
  bool open_ = false;
};

}  // namespace quillow

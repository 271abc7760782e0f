#pragma once
// The bed's menu entries that depend on the pillow: listening to a hologram pillow is shown
// only while the bed offers it, and turning or taking off the pillow only while one lies there.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace quillow {

class BedMenuEntries : public engine::Component {
 public:
  // Scene fields: "bed" (the bed's path), "tulpaEntry" (the index of the listening entry in the
  // bed's menu), "pillowEntries" (the indexes of the entries for the pillow in use).
  void Configure(const nlohmann::json& fields) override;
  void Update() override;

  std::string bedPath = "Room/Bed";
  int tulpaEntry = -1;
  std::vector<int> pillowEntries;
};

}  // namespace quillow

#pragma once
// The story and random events of the game, in the order their counters are saved.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/events/MainEvent.h"

namespace quillow {

struct EventsBase {
  std::vector<MainEventWithConditions> events;
};

// Reads {"events": [...]} or the bare list.
void from_json(const nlohmann::json& j, EventsBase& b);

}  // namespace quillow

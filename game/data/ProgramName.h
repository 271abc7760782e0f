#pragma once
// The game's own name, as the engine puts it on the data folder ("~/.local/share/quillow",
// "quillow.lock") and in its messages ("Another Quillow is already running ...").
#include "engine/ProgramName.h"

namespace quillow {

inline const engine::ProgramName kProgramName{"quillow", "Quillow"};

}  // namespace quillow

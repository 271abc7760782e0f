#pragma once
// Other programs of the system, run for the game (the reminders' timers): started straight
// from an argument list, with no shell, and waited for.
#include <string>
#include <vector>

#include "engine/ProgramRunner.h"

namespace app {

// Runs `args[0]` (looked up in PATH) with the rest as its arguments, each handed over
// unchanged. Its standard output is returned, its error output is dropped, its standard
// input is empty. Waits until it ends.
engine::ProgramResult RunProgram(const std::vector<std::string>& args);

}  // namespace app

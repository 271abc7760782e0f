#pragma once
// The name of the program that runs the engine: the engine itself knows no game, so the program
// hands its name over for the folders, files and messages that bear it.
#include <string>

namespace engine {

struct ProgramName {
  std::string id;     // in folder and file names: "$XDG_DATA_HOME/<id>", "<id>.lock"
  std::string title;  // in messages to the player: "Another <title> is already running ..."
};

}  // namespace engine

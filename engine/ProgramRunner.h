#pragma once
// Running another program of the system and waiting for it: the program's name (looked up in
// PATH) and its arguments are a list, handed over as they are, never through a shell, so an
// argument may hold any character. The program's backend does the running (tests record).
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ProgramResult {
  bool started = false;  // the program was found and ran
  int exitCode = -1;     // its exit status once it ended (-1 when it did not end normally)
  std::string output;    // what it wrote to its standard output
  std::string error;     // why it could not be started
  bool ok() const { return started && exitCode == 0; }
};

// `args[0]` is the program, the rest its arguments.
using ProgramBackend = std::function<ProgramResult(const std::vector<std::string>& args)>;

// Runs the program through the running engine's backend and waits for it to end. Without an
// engine or a backend nothing runs and the result says so.
ProgramResult RunProgram(const std::vector<std::string>& args);

}  // namespace engine

/*
 * Hands the argument list to the running engine's backend; without a program name, engine or
 * backend the result carries only an error text.
 */
#include "engine/ProgramRunner.h"

#include "engine/Engine.h"

namespace engine {

ProgramResult RunProgram(const std::vector<std::string>& args) {
  ProgramResult result;
  Engine* engine = Engine::TryGet();
  if (args.empty()) {
    result.error = "no program named";
  } else if (!engine || !engine->runProgram) {
    result.error = "programs cannot be run here";
  } else {
    result = engine->runProgram(args);
  }
  return result;
}

}  // namespace engine

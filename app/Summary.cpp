/*
 * Prints the needs, money, pills and text window to standard output, read from the Cont and
 * GUIManager in use.
 */
#include "app/Summary.h"

#include <cstdio>

#include "engine/RichText.h"
#include "game/controller/Cont.h"
#include "game/ui/GUIManager.h"

namespace app {

void PrintSummary() {
  quillow::Cont* c = quillow::Cont::use();
  // Three needs are indexed below, so a shorter list counts as no game.
  if (!c || !c->data.states || c->data.states->size() < 3) {
    std::printf("quillow: no game is running\n");
    return;
  }
  const auto& s = *c->data.states;
  std::printf("quillow: fullness %d%%, cheerfulness %d%%, mood %d%%, money %d, pills %d\n", c->Percent(s[0]),
              c->Percent(s[1]), c->Percent(s[2]), c->data.money, c->data.nootrop);
  if (quillow::GUIManager* gui = quillow::GUIManager::use(); gui && !gui->helpText[0].empty())
    // Printed as the player reads it, without the colour and size marks.
    std::printf("[%s]\n%s\n", engine::StripRichText(gui->helpText[0]).c_str(),
                engine::StripRichText(gui->helpText[1]).c_str());
  // Flushed so that a reader on a pipe gets the state while the program still runs.
  std::fflush(stdout);
}

}  // namespace app

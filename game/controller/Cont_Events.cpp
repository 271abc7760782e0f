// The controller's side of the numbered dialogs: any part of the game opens one by number.
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/ui/GUIManager.h"

namespace quillow {

void Cont::EventStart(int n) {
  GUIManager* gui = GUIManager::use();
  if (!gui || n < 0 || size_t(n) >= gui->actionEvents.size()) {
    engine::Log::Error("No action event " + std::to_string(n));
    return;
  }
  gui->actionEvents[size_t(n)].event.Start();
}

}  // namespace quillow

#include "game/online/Loading.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "game/core/MainSave.h"

namespace quillow {

void Loading::Start() { StartCoroutine(Open()); }

bool Loading::StoredGameFrozen() {
  auto stored = nlohmann::json::parse(MainSave::GetString("pl", ""), nullptr, /*allow_exceptions=*/false);
  if (!stored.is_object()) return false;
  auto fr = stored.find("fr");
  return fr != stored.end() && fr->is_boolean() && fr->get<bool>();
}

engine::Routine Loading::Open() {
  auto& scenes = engine::Engine::Get().scenes();
  co_await scenes.LoadSceneAsync(StoredGameFrozen() ? "FreezeScene" : "Main");
}

}  // namespace quillow

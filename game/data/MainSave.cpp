/*
 * Passes the game's settings calls to the engine's settings store and the account record to its
 * credential store. Save and SetSync catch storage exceptions and log them, so a failed write does
 * not stop the game.
 */
#include "game/data/MainSave.h"

#include <exception>

#include "engine/CredentialStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "game/data/SettingsKeys.h"

namespace quillow {
namespace {

engine::SettingsStore& Store() { return engine::Engine::Get().settings(); }

}  // namespace

bool MainSave::HasKey(const std::string& key) { return Store().HasKey(key); }
int MainSave::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
std::string MainSave::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}
void MainSave::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void MainSave::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
void MainSave::DeleteKey(const std::string& v) { Store().DeleteKey(v); }

bool MainSave::Save() {
  // Callers learn of a failed flush from the result alone; an exception not derived from
  // std::exception would still pass through.
  try {
    Store().Save();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("The game could not be saved: ") + e.what());
    return false;
  }
}

std::string MainSave::Sync() { return engine::Engine::Get().credentials().Get(CredentialKey::kSync); }

void MainSave::SetSync(const std::string& value) {
  // A failure here is just logged, so a caller that must know whether the value was kept has to
  // read it back with Sync.
  try {
    engine::Engine::Get().credentials().Set(CredentialKey::kSync, value);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("The account record could not be stored: ") + e.what());
  }
}

}  // namespace quillow

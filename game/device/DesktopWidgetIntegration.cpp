#include "game/device/DesktopWidgetIntegration.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/data/GameData.h"
#include "game/data/MainSave.h"
#include "game/data/SaveJson.h"

namespace quillow {

using engine::Log;

namespace {

// A number as short as it reads back: "129600", "0.5".
std::string Shown(double v) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

}  // namespace

std::string DesktopWidgetIntegration::WithoutPassword(const std::string& accountRecord) {
  if (accountRecord.empty()) return "";
  const auto first = accountRecord.find(';');
  if (first == std::string::npos) return accountRecord + ";;";
  const auto second = accountRecord.find(';', first + 1);
  const std::string counter = second == std::string::npos ? "" : accountRecord.substr(second + 1);
  return accountRecord.substr(0, first) + ";;" + counter;
}

WidgetSaveData DesktopWidgetIntegration::Build(const std::string& json, double timestamp,
                                               const std::string& accountRecord) {
  // 1. The saved record with its transfer fields.
  DataWithTime saved;
  const ReadReport report = FillFromText(saved, json);
  if (!report.parseError.empty()) throw std::runtime_error("the save text does not parse: " + report.parseError);
  if (!saved.states || saved.states->size() < 3) throw std::runtime_error("the save holds fewer than three needs");
  if (!saved.coof || saved.coof->size() < 3) throw std::runtime_error("the save holds fewer than three need rates");
  // 2. What the panel needs.
  WidgetSaveData data;
  data.timestamp = std::floor(timestamp);
  for (size_t i = 0; i < 3; ++i) {
    data.states[i] = (*saved.states)[i];
    data.coof[i] = double((*saved.coof)[i]);
  }
  data.l = saved.l;
  data.sync = WithoutPassword(accountRecord);
  return data;
}

std::string DesktopWidgetIntegration::Serialize(const WidgetSaveData& data) {
  nlohmann::ordered_json j;
  j["timestamp"] = data.timestamp;
  j["states"] = data.states;
  j["coof"] = data.coof;
  j["l"] = data.l;
  j["sync"] = data.sync;
  return j.dump();
}

void DesktopWidgetIntegration::SaveDataForWidget(const std::string& json) {
  try {
    engine::Engine& engine = engine::Engine::Get();
    const double now = std::chrono::duration<double>(engine.clock().UtcNow().time_since_epoch()).count();
    const WidgetSaveData data = Build(json, now, MainSave::Sync());
    // 3. What is written, in the log (the account is not).
    Log::Info("[AndroidWidget] Сохранение данных: timestamp=" + std::to_string(std::int64_t(data.timestamp)) +
              ", states=[" + Shown(data.states[0]) + ", " + Shown(data.states[1]) + ", " + Shown(data.states[2]) +
              "], coof=[" + Shown(data.coof[0]) + ", " + Shown(data.coof[1]) + ", " + Shown(data.coof[2]) + "]");
    // 4-5. The record as JSON, into the data folder.
    const std::string text = Serialize(data);
    const std::string& folder = engine.config().dataDir;
    if (folder.empty()) {
      Log::Error("[AndroidWidget] External files directory is null");
      return;
    }
    // 6. Replaced whole, so that a panel reading it at that moment never sees half a file.
    const std::string path = folder + "/" + kFileName;
    if (const int err = engine::WriteFileAtomically(path, text))
      throw std::runtime_error("cannot replace " + path + ": " + std::strerror(err));
    Log::Info("[AndroidWidget] Данные сохранены: " + path);
    // 7. Panels read the file when they poll the command; there is nothing to wake.
  } catch (const std::exception& e) {
    // 8. The save itself is not affected.
    Log::Error(std::string("[AndroidWidget] Ошибка сохранения данных: ") + e.what());
  }
}

}  // namespace quillow

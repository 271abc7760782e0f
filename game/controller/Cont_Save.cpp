// The controller's side of the save file: writing it, the exit save, reading it at start
// and fitting its arrays to the content.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/controller/GameFlags.h"
#include "game/data/MainSave.h"
#include "game/data/RestoreScript.h"
#include "game/data/Rounding.h"
#include "game/data/SaveJson.h"
#include "game/data/SettingsKeys.h"
#include "game/device/DesktopWidgetIntegration.h"
#include "game/device/PushController.h"
#include "game/economy/PC.h"
#include "game/events/EventsCont.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/living/Aquarium.h"

namespace quillow {

using engine::Log;

bool Cont::CheckJson(const std::string& v) { return quillow::CheckJson(v); }

void Cont::Save() {
  // 1. A state reached through an unexpected error never replaces the last good save.
  if (gameFlags.gameError) return;
  // 2. Money still being counted is settled now.
  if (cPurchase != 0) {
    data.money -= cPurchase;
    cPurchase = 0;
  }
  // 3. Needs are whole numbers in the save.
  if (data.states)
    for (double& s : *data.states) s = RoundLikeSave(s);
  // 4. The rates at this moment, for readers outside the game.
  if (data.coof && player) {
    auto& coof = *data.coof;
    for (size_t i = 0; i < coof.size() && i < player->states.size(); ++i) coof[i] = player->states[i].coof;
    if (coof.size() > 2 && player->states.size() > 2) {
      if (player->IsSleepWithoutPillows(2) || player->AquaFeedStat(2))
        coof[2] = 0;
      else if (data.doorEvent > 0)
        coof[2] = 100;
      else
        coof[2] = player->states[2].coof * (player->AnimalX2() ? 2.0f : 1.0f);
    }
  }
  // 5. Orders on their way.
  if (data.shop)
    for (auto& group : *data.shop)
      if (group.items)
        for (auto& item : *group.items)
          if (item.o && item.t > 0) item.t = RoundLikeSave(item.t);
  // 6. A running loan.
  if (data.loan && data.loan->num != 0) data.loan->t = float(RoundLikeSave(data.loan->t));
  // 7. The activity to resume and the phase to start with.
  if (player) data.action = player->cAction2;
  data.lastTime = int(cTime);
  // 8. A knock that has only just begun is not kept.
  if (data.doorEvent > 0 && doorTimer < 1) data.doorEvent = 0;
  // 9. The remaining timers.
  data.allTime = RoundLikeSave(data.allTime);
  data.lastEventTime = float(RoundLikeSave(data.lastEventTime));
  if (data.eat) data.eat->t = RoundLikeSave(data.eat->t);
  if (data.pillowTimer)
    for (double& t : *data.pillowTimer)
      if (t != 0) t = RoundLikeSave(t);
  if (data.shop)
    for (auto& group : *data.shop)
      if (group.items)
        for (auto& item : *group.items)
          if (item.t != 0) item.t = RoundLikeSave(item.t);
  if (data.wl) data.wl->t = float(RoundLikeSave(data.wl->t));
  if (data.states)
    for (double& s : *data.states) s = RoundLikeSave(s);
  // 10-11. The text, merged into the stored one so that keys of other versions survive.
  std::string stored = MainSave::GetString(SettingsKey::kGame, "");
  const std::string text = BuildSaveText(data, CheckJson(stored) ? &stored : nullptr);
  MainSave::SetString(SettingsKey::kGame, text);
  // 12-13. The date with it, and everything flushed in one commit.
  if (timeCont) timeCont->SaveDate();
  MainSave::Save();
  // 14. The reminders follow every save when they are handed over at saves.
  if (PushController* push = PushController::use(); push && push->GetPushType() == PushType::AfterSave)
    push->SetPushes();
  // The desktop panels' copy of the state.
  DesktopWidgetIntegration::SaveDataForWidget(text);
}

void Cont::ExitSave() {
  if (cSave || !player || !player->enabled()) return;
  if (engine::Time::timeSinceLevelLoad() <= 0.5f) return;
  player->ForcePlusStates();
  if (aquarium) aquarium->ForcePlusStates();
  ForceAnimalsPlusStates();
  MainSave::SetString(SettingsKey::kVersion, engine::Application::version());
  Save();
  cSave = true;
}

void Cont::Reset() {
  // With no account linked there is no server copy to reset: the game is erased at once.
  MainSave::DeleteKey(SettingsKey::kGame);
  MainSave::DeleteKey(SettingsKey::kDate);
  MainSave::Save();
  if (timeCont) timeCont->SetEnabled(false);
  if (player) player->SetEnabled(false);
  engine::Engine::Get().scenes().LoadScene(0);
}

void Cont::ReadSave() {
  std::string text = MainSave::GetString(SettingsKey::kGame, "");
  if (!CheckJson(text)) {
    if (!text.empty()) {
      KeepUnreadableSave(text);
      Log::Warning("The stored game is not a save text; a new game starts");
    }
    return;
  }
  std::string read = ReplaceLegacyKeys(text);
  legacyCat_ = HasLegacyCatKey(read);
  ReadReport report = FillFromText(data, read);
  // The size and the shape of it: the text itself is the player's and may be large.
  Log::Info("The stored game: " + std::to_string(text.size()) + " bytes, " + std::to_string(report.keys) + " keys, " +
            std::to_string(report.entries) + " values");
  for (const auto& bad : report.wrongKinds)
    Log::Warning("The saved value at " + bad.path + " cannot be read (" + bad.problem + "); it keeps its default");
  if (!report.parseError.empty()) {
    Log::Error("JSON Parsing Error: " + report.parseError);
    KeepUnreadableSave(text);
  } else if (!report.wrongKinds.empty()) {
    // The merge at the next save keeps a stored value wherever the game's is null; the
    // unreadable ones must not outlive this start.
    if (std::string cleared = WithoutValuesAt(read, report.wrongKinds); !cleared.empty())
      MainSave::SetString(SettingsKey::kGame, cleared);
  }
  KeepSavedNumbersInRange();
  saveRead_ = true;
  loaded = true;
}

void Cont::KeepUnreadableSave(const std::string& text) {
  // The copies are listed oldest first; only the last few are kept.
  constexpr std::size_t kCopies = 3;
  const std::string& listKey = SettingsKey::kUnreadableGames;
  std::vector<std::string> copies;
  {
    std::istringstream list(MainSave::GetString(listKey, ""));
    for (std::string key; std::getline(list, key);)
      if (!key.empty()) copies.push_back(key);
  }
  for (const std::string& key : copies)
    if (MainSave::GetString(key, "") == text) return;  // kept at an earlier start
  const std::string date = MainSave::GetString(SettingsKey::kDate, "");
  const std::string base = SettingsKey::kUnreadableGame + "." + (date.empty() ? std::string("undated") : date);
  std::string key = base;
  for (int n = 2; MainSave::HasKey(key); ++n) key = base + "." + std::to_string(n);
  MainSave::SetString(key, text);
  copies.push_back(key);
  while (copies.size() > kCopies) {
    MainSave::DeleteKey(copies.front());
    copies.erase(copies.begin());
  }
  std::string list;
  for (const std::string& k : copies) list += k + "\n";
  MainSave::SetString(listKey, list);
  // On disk before anything can write over the stored game.
  MainSave::Save();
  Log::Warning("The stored game could not be read whole; its text is kept under \"" + key + "\"");
}

void Cont::KeepSavedNumbersInRange() {
  // The day phase is Auto, Day or Night; anything else is computed anew.
  if (data.lastTime < int(DayStat::Auto) || data.lastTime > int(DayStat::Night)) data.lastTime = int(DayStat::Auto);
  // The career stage indexes the work stages.
  if (data.wl && !workStages.empty()) data.wl->n = std::clamp(data.wl->n, 0, int(workStages.size()) - 1);
  // Needs lie between empty and full.
  if (data.states) {
    const double limit = CurrentDiff().limit;
    for (double& s : *data.states) s = std::clamp(s, 0.0, limit);
  }
}

void Cont::FitArrays() {
  using RS = RestoreScript;
  const std::vector<MainItem> kNoCatalogue;
  const auto& catalogue = pc ? pc->item : kNoCatalogue;
  const double limit = CurrentDiff().limit;
  const int today = timeCont ? engine::DayOfYear(timeCont->time) : 0;

  RS::Restore(data.states, 3, limit);
  RS::Restore(data.coof, 3);
  RS::Restore(data.pillowTimer, catalogue.empty() ? 0 : int(catalogue[0].item.size()));
  RS::Restore(data.shop, int(catalogue.size()));
  RS::Restore(data.games, int(games.size()));
  // An unfinished extra play of today is forfeited.
  for (auto& g : *data.games)
    if (g.d == today && g.a != 0) g.a = 0;
  auto& shop = *data.shop;
  for (size_t i = 0; i < shop.size() && i < catalogue.size(); ++i)
    RS::Restore(shop[i].items, int(catalogue[i].item.size()));
  auto fitGroup = [&](size_t group, size_t count) {
    if (group < shop.size()) RS::Restore(shop[group].items, int(count));
  };
  fitGroup(5, clothes.size());
  fitGroup(6, wallpapers.size());
  fitGroup(10, carpets.size());
  fitGroup(15, clocks.size());
  RS::Restore(data.posters, int(posters.size()));
  if (!data.figures) data.figures.emplace();
  if (!data.a) data.a.emplace();
  RS::Restore(data.a, int(animals.size()));
  for (size_t i = 0; i < animals.size(); ++i) {
    if (animals[i].looks.empty()) continue;
    AnimalClass& pet = (*data.a)[i];
    bool hadLooks = pet.skins.has_value();
    RS::Restore(pet.skins, int(animals[i].looks.size()));
    if (pet.s && !hadLooks) (*pet.skins)[0] = true;
  }
  if (!data.mask) data.mask.emplace();
  if (legacyCat_ && !data.a->empty()) {
    AnimalClass& cat = (*data.a)[0];
    cat.s = true;
    cat.name = animals.empty() ? std::string("Cat") : animals[0].name;
    Log::Info("Cat Restored");
  }
  RS::Restore(data.aTimes, int(animals.size()), limit);
  if (!data.wl) data.wl.emplace();
  RS::Restore(data.figures, int(figures.size()));
  const EventsCont* events = EventsCont::use();
  RS::Restore(data.events, events ? int(events->eventsBase.events.size()) : 0);
  if (!data.lampStat || data.lampStat->empty()) {
    data.lampStat = std::vector<bool>{false, false};
    Log::Info("lampStat Restored");
  }
}

}  // namespace quillow

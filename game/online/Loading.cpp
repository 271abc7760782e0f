#include "game/online/Loading.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "game/content/ContentLoader.h"
#include "game/data/GameData.h"
#include "game/data/MainSave.h"
#include "game/data/SaveJson.h"
#include "game/data/SettingsKeys.h"
#include "game/online/CityLookup.h"
#include "game/online/ILoadingPlatformService.h"
#include "game/online/PlatformServices.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

using engine::Log;

namespace {

const char* Bool(bool v) { return v ? "True" : "False"; }

// The stored game read whole, or the reason it does not read.
std::shared_ptr<GameData> ReadGame(const std::string& text, std::string& error) {
  if (!CheckJson(text)) {
    error = "not a saved game";
    return nullptr;
  }
  auto gameData = std::make_shared<GameData>();
  // A value of the wrong kind only keeps its field's default; a text cut short does not read.
  ReadReport report = FillFromText(*gameData, ReplaceLegacyKeys(text));
  if (!report.parseError.empty()) {
    error = report.parseError;
    return nullptr;
  }
  return gameData;
}

}  // namespace

Loading::Loading() = default;

Loading::~Loading() {
  *alive_ = false;
  if (use == this) use = nullptr;
}

void Loading::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("saves"); it != fields.end() && it->is_array()) {
    saves.clear();
    for (const auto& key : *it)
      if (key.is_string()) saves.push_back(key.get<std::string>());
  }
}

void Loading::Awake() { use = this; }

void Loading::Start() {
  UpdateLoadingText();
  // 1.
  if (ContentLoader* loader = ContentLoader::use()) loader->ResetPreloading();
  // 2.
  _loadingService = &PlatformServices::LoadingPlatformService();
  _loadingService->SetLoadingController(this);
  dataHandler_ = _loadingService->AddOnDataReceived([this] { OnPlatformDataReceived(); });
  // 3.
  _loadingTextCoroutine = StartCoroutine(TextLoading());
  // 4. The default service has its data at once: the account is asked for inside this call.
  _loadingService->Initialize();
  // 5.
  UpdateFonts({&lText, &logoText, &skipButton});
}

void Loading::OnGUI() {
  if (_loadingService) _loadingService->DrawGUI();
}

void Loading::OnDisable() {
  if (_loadingService) _loadingService->Cleanup();
}

void Loading::OnDestroy() {
  // The save decision acts on this scene; it ends with it.
  StopLoadSave();
  if (_loadingService && dataHandler_) _loadingService->RemoveOnDataReceived(dataHandler_);
  dataHandler_ = 0;
}

void Loading::UpdateLoadingText() {
  lText.text = Localization::GetText(kLoadingWordText);
  logoText.text = FormatText(Localization::GetText(kTitleText), {"\n", "", ""});
  if (skipButton.shown) skipButton.text = Localization::GetText(kSkipText);
}

void Loading::UpdateFonts(const std::vector<LoadingText*>& meshes) {
  Localization* loc = Localization::use();
  if (!loc) return;
  const std::string font = loc->CurrentLanguage().font;
  if (font.empty()) return;
  for (LoadingText* mesh : meshes)
    if (mesh) mesh->font = font;
}

void Loading::OnPlatformDataReceived() {
  // 1.
  if (_loadingService && dataHandler_) _loadingService->RemoveOnDataReceived(dataHandler_);
  dataHandler_ = 0;
  // 2. Always a fresh account information request.
  ISyncPlatformService& sync = _loadingService->SyncService();
  sync.ClearSyncInfo();
  std::weak_ptr<bool> alive = alive_;
  sync.LoadSyncLog([this, alive](bool success) {
    // 3.1.
    if (alive.expired() || !*alive.lock()) return;
    // 3.2.
    Log::Info(std::string("LoadSyncLog: ") + Bool(success));
    if (success) {
      // 3.3.
      _skipLoading = false;
      _loadSaveCoroutine = engine::Engine::Get().routines().Start(nullptr, LoadSave(), "Loading.LoadSave");
    } else if (_loadingService->AvailableSkipSync()) {
      // 3.4.
      _skipLoading = true;
      _loadSaveCoroutine = engine::Engine::Get().routines().Start(nullptr, LoadSave(), "Loading.LoadSave");
    } else {
      // 3.5. The flow stops here.
      Stop(kCannotGoOnText);
    }
    // 3.6.
    Log::Info(FormatText("success: {0}, _skipLoading: {1}", {Bool(success), Bool(_skipLoading)}));
  });
}

engine::Routine Loading::LoadSave() {
  // 1. The city step; nothing it meets stops the flow. It is waited for while it answers
  // promptly; a server that does not answer at all holds the start no longer than a moment,
  // and an answer that comes later is still kept for the next start.
  auto& routines = engine::Engine::Get().routines();
  const engine::RoutineId city = routines.Start(nullptr, CityStep(), "Loading.CityStep");
  for (float waited = 0; routines.IsRunning(city) && waited < kCityWait; waited += engine::Engine::Get().deltaTime())
    co_await engine::NextFrame();
  ISyncPlatformService& sync = _loadingService->SyncService();
  // 2.
  if (!sync.HasSyncData() || _skipLoading) {
    ForceLoad();
    co_return;
  }
  // 3.
  _loadingService->SetLoading(true);
  const std::string oldVersion = sync.GetSaveCounter();
  const std::string newVersion = sync.GetLoadedSaveCounter();
  const bool logerror = newVersion.find("logerror") != std::string::npos;
  auto* canExit = sync.As<ISyncPlatformCanExit>();
  const bool validNew = ValidateCode(newVersion);
  const bool needUpdate = _loadingService->NeedUpdate(oldVersion, newVersion);
  Log::Info(FormatText(
      "oldVersion: {0}, newVersion: {1}, logerror: {2}, ValidateCode(newVersion): {3}, ValidateCode(oldVersion): {4}, "
      "NeedUpdate(oldVersion, newVersion): {5}, _reinited: {6}, _loadingService.SyncService is ISyncPlatformCanExit: "
      "{7}",
      {oldVersion, newVersion, Bool(logerror), Bool(validNew), Bool(ValidateCode(oldVersion)), Bool(needUpdate),
       Bool(_reinited), Bool(canExit != nullptr)}));
  // 4. A refused account: logged out, and the flow starts over once.
  if (logerror && !_reinited && canExit) {
    Log::Error("Logerror, sync exit, reinit");
    canExit->Exit();
    _loadSaveCoroutine = {};  // this routine ends here; the restart runs its own
    Reinit();
    co_return;
  }
  // 5.
  if (validNew && needUpdate) {
    if (sync.IsErrorLoadedSyncInfo() && !_loadingService->AvailableSkipSync()) {
      Stop(kCannotGoOnText);
      co_return;
    }
    // A device that has uploaded before ("0" is the counter of a log-in whose player has just
    // chosen the account's game) and holds a game of its own that differs from the account's
    // is not overwritten unasked: its game may hold play that never reached the server.
    std::string accountGame;
    sync.GetSaves(1, [&](const std::string& s) { accountGame = s; });
    const std::string deviceGame = MainSave::GetString(SettingsKey::kGame, "");
    if (oldVersion != "0" && CheckJson(deviceGame) && CheckJson(accountGame) && accountGame != deviceGame) {
      asking_ = true;
      answer_.reset();
      while (!answer_) co_await engine::NextFrame();
      asking_ = false;
      if (!*answer_) {
        Log::Info("The device's game is kept");
        ForceLoad();
        co_return;
      }
    }
    if (RestoreSaves()) {
      // This device now holds the server's counter.
      sync.UpdateSaveCounter(newVersion);
      Log::Info("SaveProgress");
      _loadingService->SaveProgress();
      _loadingService->SetLoading(false);
      co_return;
    }
  }
  // 6.
  ForceLoad();
}

bool Loading::ValidateCode(const std::optional<std::string>& code) {
  return code && *code != "logerror" && !code->empty() && code->size() <= 9;
}

bool Loading::RestoreSaves() {
  ISyncPlatformService& sync = _loadingService->SyncService();
  // Every text is taken first; the device's values change only once the game among them read.
  std::vector<std::string> texts(saves.size());
  for (size_t i = 0; i < saves.size(); ++i) sync.GetSaves(int(i) + 1, [&](const std::string& s) { texts[i] = s; });
  std::shared_ptr<GameData> gameData;
  for (size_t i = 0; i < saves.size(); ++i) {
    if (saves[i] != SettingsKey::kGame || texts[i].empty()) continue;
    std::string error;
    gameData = ReadGame(texts[i], error);
    if (!gameData) {
      Log::Error("Error deserializing game data from sync: " + error);
      return false;
    }
  }
  for (size_t i = 0; i < saves.size(); ++i) {
    // An empty text leaves the device's value in place.
    if (texts[i].empty()) continue;
    MainSave::SetString(saves[i], texts[i]);
    // The save itself stays out of the log.
    Log::Info("Loaded " + saves[i] + ":\n" + std::to_string(texts[i].size()) + " characters");
  }
  MainSave::Save();
  // The content of the game that is now on the device: the account's, or the device's own
  // when the account held none.
  if (!gameData) {
    std::string error;
    const std::string device = MainSave::GetString(SettingsKey::kGame, "");
    if (!device.empty()) gameData = ReadGame(device, error);
    if (!gameData) _loadingTime = kContentWait;
  }
  ContentLoader* loader = ContentLoader::use();
  if (gameData && loader)
    StartCoroutine(loader->PreloadContent(std::move(gameData)));
  else
    _loadingTime = kContentWait;
  return true;
}

void Loading::ForceLoad() {
  // 1.
  Log::Info("ForceLoad");
  const std::string text = MainSave::GetString(SettingsKey::kGame, "");
  ContentLoader* loader = ContentLoader::use();
  if (text.empty() || !loader) {
    // 3. A new game has no content to wait for.
    _loadingTime = kContentWait;
  } else {
    // 2.
    std::string error;
    if (std::shared_ptr<GameData> gameData = ReadGame(text, error)) {
      StartCoroutine(loader->PreloadContent(std::move(gameData)));
    } else {
      _loadingTime = kContentWait;
      Log::Error("Error deserializing game data: " + error);
    }
  }
  // 4.
  _loadingService->SetLoading(false);
  Log::Info("Loading complete");
  _loadingService->SaveProgress();
}

void Loading::Reinit() {
  StopLoadSave();
  _loadingService = &PlatformServices::LoadingPlatformService();
  _loadingService->SetLoadingController(this);
  dataHandler_ = _loadingService->AddOnDataReceived([this] { OnPlatformDataReceived(); });
  _reinited = true;
  OnPlatformDataReceived();
}

void Loading::StopLoadSave() {
  if (_loadSaveCoroutine) engine::Engine::Get().routines().Stop(_loadSaveCoroutine);
  _loadSaveCoroutine = {};
}

void Loading::Stop(int text) {
  if (_loadingTextCoroutine) StopCoroutine(_loadingTextCoroutine);
  _loadingTextCoroutine = {};
  lText.text = Localization::GetText(text);
  lText.upperCentre = true;
}

engine::Routine Loading::TextLoading() {
  int loop = 0;
  int i = 0;
  lText.text = Localization::GetText(kLoadingWordText);
  for (;;) {
    ContentLoader* loader = ContentLoader::use();
    const bool preloaded = loader && loader->IsPreloaded();
    const bool pending = loader && loader->IsLoading();
    const bool busy = _loadingService && _loadingService->IsLoading();
    const bool canSkip = _loadingService && _loadingService->AvailableSkipSync();
    // 1.
    if (!lText.text.empty()) lText.text += ".";
    // 2.
    if (i > 2) {
      ++loop;
      // 2.2. A busy account may be left behind.
      if (async && busy && canSkip && loop > kSkipAfterLoops && !skipButton.shown) {
        skipButton.shown = true;
        skipButton.text = Localization::GetText(kSkipText);
      }
      // 2.3.
      if (((!busy && (preloaded || _loadingTime >= kContentWait)) || canSkip) && !_loadingSceneStarted) {
        StartCoroutine(StartLoad());
      } else {
        // Said once for each state it waits in, not for every cycle.
        std::string line = FormatText(
            "_loadingService.IsLoading: {0}, ContentLoader.use.IsPreloaded: {1}, _loadingTime: {2}, "
            "_loadingSceneStarted: {3}",
            {Bool(busy), Bool(preloaded), _loadingTime >= kContentWait ? "5 or more" : "under 5",
             Bool(_loadingSceneStarted)});
        if (line != lastWaitLine_) {
          lastWaitLine_ = line;
          Log::Info("loop: " + std::to_string(loop) + ", " + line);
        }
      }
      // 2.4.
      if (async && loop > 3 && !busy && (preloaded || _loadingTime > kContentWait) && !pending) {
        Open();
      } else {
        // 2.5.
        lText.text = Localization::GetText(kLoadingWordText);
        i = 0;
      }
    }
    // 3.
    _loadingTime += kTick;
    co_await engine::Seconds(kTick);
    // 4. The room was let in on two ticks in a row.
    if (i == 4) co_return;
    ++i;
  }
}

void Loading::Open() {
  if (opened_) return;
  opened_ = true;
  auto& scenes = engine::Engine::Get().scenes();
  if (StoredGameFrozen())
    scenes.LoadScene("FreezeScene");
  else
    scenes.LoadSceneAsync("Main");
}

engine::Routine Loading::StartLoad() {
  _loadingSceneStarted = true;
  co_await engine::Seconds(0.1f);
  async = true;
}

void Loading::SkipSync() {
  _loadingService->SyncService().SetErrorLoadedSyncInfo(true);
  StopLoadSave();
  if (opened_) return;
  opened_ = true;
  engine::Engine::Get().scenes().LoadScene("Main");
}

void Loading::AnswerReplace(bool takeAccountsGame) {
  if (asking_) answer_ = takeAccountsGame;
}

bool Loading::StoredGameFrozen() {
  auto stored = nlohmann::json::parse(MainSave::GetString(SettingsKey::kGame, ""), nullptr, /*allow_exceptions=*/false);
  // A stored game that does not read was said when the loading began; it is not frozen.
  if (!stored.is_object()) return false;
  auto fr = stored.find("fr");
  return fr != stored.end() && fr->is_boolean() && fr->get<bool>();
}

}  // namespace quillow

/*
 * Links the device to an account on the sync server. The account record, _syncLog, is a list of
 * login, password and save counter, stored as one text joined by semicolons. A login or password
 * just typed takes precedence over the record until it is applied. LoadSyncLog posts these
 * credentials and keeps the answer in _syncInfo, from which GetSaves and GetLoadedSaveCounter
 * read; UpdateSaveCounter writes the record back to the store.
 */
#include "game/online/DefaultSyncPlatformService.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "game/data/MainSave.h"
#include "game/data/SettingsKeys.h"
#include "game/online/ServerRequest.h"

namespace quillow {
namespace {

// Empty parts are kept, so positions stay fixed: "ann;;7" gives "ann", "" and "7", and an empty
// text gives one empty part.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(';', start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

DefaultSyncPlatformService::DefaultSyncPlatformService() {
  // An earlier version kept the record with the settings, readable by anyone: it moves to
  // the protected store once, so the player stays linked.
  if (MainSave::HasKey(CredentialKey::kSync)) {
    std::string legacy = MainSave::GetString(CredentialKey::kSync);
    // A record already in the protected store wins over the old one, which is deleted either way.
    if (!legacy.empty() && MainSave::Sync().empty()) MainSave::SetSync(legacy);
    MainSave::DeleteKey(CredentialKey::kSync);
    MainSave::Save();
    engine::Log::Info("The account record moved to the protected store");
  }
}

std::string DefaultSyncPlatformService::SyncUrl() const { return ServerRequest::SyncUrl(); }

// A failed load counts as answered, so the error flag keeps callers from asking over and over.
bool DefaultSyncPlatformService::IsNeedReload() const { return !_syncInfo && !_isErrorLoadedSyncInfo; }

// Asking can start a request: with nothing typed and no record in memory, LoadSyncLog reads the
// stored one and goes on to the server. A record of fewer than three parts is not enough by
// itself; then both a login and a password must have been typed.
bool DefaultSyncPlatformService::HasSyncData() {
  if (!tempLogin_ && !tempPassword_) {
    if (!_syncLog) {
      if (MainSave::Sync().empty()) return false;
      LoadSyncLog();
    }
  }
  if (!_syncLog || _syncLog->size() <= 2) {
    if (!tempLogin_) return false;
    if (!tempPassword_) return false;
  }
  return !GetSyncName().empty() && !GetSyncPassword().empty();
}

void DefaultSyncPlatformService::LoadSyncLog(std::function<void(bool)> onLoaded) {
  if (_syncLog && _syncInfo) {
    if (onLoaded) onLoaded(true);
    return;
  }
  // The stored record replaces the one in memory, so changes not yet written by SaveSync are lost
  // here; an empty store leaves memory as it is.
  if (std::string stored = MainSave::Sync(); !stored.empty()) _syncLog = Split(stored);
  _onLoaded = std::move(onLoaded);
  // With no login at all the server could only refuse: that answer is given here, without
  // sending empty credentials over the network.
  if (GetSyncName().empty() && GetSyncPassword().empty() && !loading_) {
    Fail();
    return;
  }
  // One request answers every caller: a second ask while it runs only waits for it.
  if (loading_) return;
  loading_ = true;
  engine::Engine::Get().routines().Start(nullptr, LoadInfo(), "DefaultSyncPlatformService");
}

engine::Routine DefaultSyncPlatformService::LoadInfo() {
  auto request = ServerRequest::Post(SyncUrl() + "getInfo.php", PrepareSyncData());
  co_await request;
  // Cleared before any callback runs, so that a callback can start a new load.
  loading_ = false;
  if (ServerRequest::Failed(*request)) {
    engine::Log::Info("LoadInfo: no answer (" + request->error() + ")");
    Fail();
    co_return;
  }
  const std::string& body = request->text();
  if (ServerRequest::Contains(body, StatusWord::logerror)) {
    engine::Log::Info("LoadInfo: logerror");
    Fail();
    co_return;
  }
  std::optional<SyncInfo> info = SyncInfo::Parse(body);
  if (!info) {
    engine::Log::Warning("LoadInfo: the account information does not read");
    Fail();
    co_return;
  }
  // The answer holds the stored save: the log only says which counter came.
  engine::Log::Info("LoadInfo: counter \"" + info->syncCount + "\"");
  // The information is in place before the callback runs, which may read the saves at once.
  _syncInfo = std::move(info);
  _isErrorLoadedSyncInfo = false;
  // The callback is taken out before it is called, so it runs once and may itself set a new one
  // through LoadSyncLog.
  if (auto onLoaded = std::exchange(_onLoaded, nullptr)) onLoaded(true);
}

void DefaultSyncPlatformService::Fail() {
  _isErrorLoadedSyncInfo = true;
  if (auto onLoaded = std::exchange(_onLoaded, nullptr)) onLoaded(false);
}

// Makes the next LoadSyncLog ask the server again. The waiting callback is dropped: a request
// still running will not call it.
void DefaultSyncPlatformService::ClearSyncInfo() {
  _syncInfo.reset();
  _onLoaded = nullptr;
}

ISyncPlatformService::Form DefaultSyncPlatformService::PrepareSyncData() {
  // Neither the login nor the password goes to the log.
  engine::Log::Info("SyncData prepared");
  return {{"log", GetSyncName()}, {"pass", GetSyncPassword()}};
}

// An empty typed login falls through to the record's.
std::string DefaultSyncPlatformService::GetSyncName() const {
  if (tempLogin_ && !tempLogin_->empty()) return *tempLogin_;
  if (_syncLog && !_syncLog->empty()) return (*_syncLog)[0];
  return "";
}

std::string DefaultSyncPlatformService::GetSyncPassword() const {
  if (tempPassword_ && !tempPassword_->empty()) return *tempPassword_;
  if (_syncLog && _syncLog->size() >= 2) return (*_syncLog)[1];
  return "";
}

// This is the device's own counter, "0" until the record has a third part; GetLoadedSaveCounter
// gives the server's.
std::string DefaultSyncPlatformService::GetSaveCounter() const {
  if (_syncLog && _syncLog->size() >= 3) return (*_syncLog)[2];
  return "0";
}

std::string DefaultSyncPlatformService::GetLoadedSaveCounter() const {
  return _syncInfo ? _syncInfo->syncCount : std::string("0");
}

// Saves are numbered 1 to 3. The callback runs before this returns, with an empty text for another
// number or when no information is loaded.
void DefaultSyncPlatformService::GetSaves(int index, const std::function<void(const std::string&)>& onGet) {
  if (!onGet) return;
  if (!_syncInfo || index < 1 || index > 3) {
    onGet("");
    return;
  }
  onGet(index == 1 ? _syncInfo->s1 : index == 2 ? _syncInfo->s2 : _syncInfo->s3);
}

// Makes the indices 0 to 2 valid for the setters below; parts already there are kept and new ones
// are empty.
void DefaultSyncPlatformService::ExtendRecord() {
  if (!_syncLog) _syncLog.emplace();
  if (_syncLog->size() < 3) _syncLog->resize(3);
}

void DefaultSyncPlatformService::UpdateSaveCounter(const std::string& saveCounter) {
  ExtendRecord();
  (*_syncLog)[2] = saveCounter;
  SaveSync();
}

// Call it only once a login has been typed, as it otherwise empties the record's. The change stays
// in memory until SaveSync runs, and clearing the error flag lets IsNeedReload ask for a load with
// the new login.
void DefaultSyncPlatformService::ApplyUsername() {
  ExtendRecord();
  (*_syncLog)[0] = tempLogin_.value_or("");
  _isErrorLoadedSyncInfo = false;
  tempLogin_.reset();
}

void DefaultSyncPlatformService::ApplyPassword() {
  ExtendRecord();
  (*_syncLog)[1] = tempPassword_.value_or("");
  _isErrorLoadedSyncInfo = false;
  tempPassword_.reset();
}

// The getters prefer typed values, so a login or password not yet applied is written as well. A
// record of "ann", "pw" and "7" is stored as "ann;pw;7".
void DefaultSyncPlatformService::SaveSync() {
  if (!_syncLog || _syncLog->size() < 3) return;
  // The protected store writes the file before it returns: that is its flush.
  MainSave::SetSync(GetSyncName() + ";" + GetSyncPassword() + ";" + GetSaveCounter());
}

void DefaultSyncPlatformService::Exit() {
  MainSave::SetSync("");
  _syncLog.reset();
  tempLogin_.reset();
  tempPassword_.reset();
}

// The server is asked only with a full record whose last load did not fail; otherwise there is
// nothing to wait for and onReset runs at once.
void DefaultSyncPlatformService::ResetSave(std::function<void()> onReset) {
  if (_syncLog && _syncLog->size() > 2 && !_isErrorLoadedSyncInfo) {
    engine::Engine::Get().routines().Start(nullptr, ResetSaveRoutine(std::move(onReset)), "DefaultSyncPlatformService");
    return;
  }
  if (onReset) onReset();
}

engine::Routine DefaultSyncPlatformService::ResetSaveRoutine(std::function<void()> onReset) {
  auto request = ServerRequest::Post(SyncUrl() + "reset.php", PrepareSyncData());
  co_await request;
  if (ServerRequest::Failed(*request)) co_return;
  engine::Log::Info("ResetSave: " + request->text());
  try {
    // Text that is not JSON, or a "success" that is missing or not a boolean, throws and ends in
    // the log below. onReset runs only on true; after a failed request or a refusal the record
    // stays and the caller hears nothing.
    if (nlohmann::json::parse(request->text()).at("success").get<bool>()) {
      _syncLog.reset();
      if (onReset) onReset();
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Reset save error: ") + e.what());
  }
}

}  // namespace quillow

/*
 * Runs the account dialogs and uploads the save. Sync dispatches on the mode: HandleSync uploads,
 * HandleAuth opens a window for typing, and HandleEnterMenu sends what was typed through
 * HandleSyncRequest, whose answer HandleSyncResponse applies. The host's selected name carries the
 * pending action from the window to the request, tempData carries the new login or password, and
 * SyncError the last refusal. Init must run first, because the handlers do no account work while
 * the service pointer is null.
 */
#include "game/online/SyncManager.h"

#include <utility>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/data/MainSave.h"
#include "game/data/SettingsKeys.h"
#include "game/online/PlatformServices.h"
#include "game/online/ServerRequest.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {
namespace {

constexpr int kAccountEvent = 14;
constexpr int kEnterConfirmEvent = 19;

// The position in the table is the mode number, so the order must follow SyncMode; any number
// outside 0 to 7 gives "Unknown".
const char* ModeName(int mode) {
  static const char* names[] = {"Sync",      "Register", "Enter",       "ChangePassword",
                                "EnterMenu", "Exit",     "ChangeLogin", "MergeMenu"};
  return mode >= 0 && mode < 8 ? names[mode] : "Unknown";
}

const char* TypeName(NameSelectionType t) {
  switch (t) {
    case NameSelectionType::None:
      return "None";
    case NameSelectionType::Register:
      return "Register";
    case NameSelectionType::EnterMenu:
      return "EnterMenu";
    case NameSelectionType::NewPassword:
      return "NewPassword";
    case NameSelectionType::NewLogin:
      return "NewLogin";
    case NameSelectionType::MergeMenu:
      return "MergeMenu";
    default:
      return "Other";
  }
}

}  // namespace

SyncManager::SyncManager(engine::Component& c, std::function<void()> save)
    : cont(c), save_(std::move(save)), host_(gameHost) {}

void SyncManager::Init() { InitializePlatformService(); }

// The pointer is borrowed from the registry, which may replace the object, so it is taken again
// after each Exit made here.
void SyncManager::InitializePlatformService() { SyncPlatformService = &PlatformServices::SyncService(); }

bool SyncManager::SelectedNameIsSync(NameSelectionType n) {
  return n == NameSelectionType::Register || n == NameSelectionType::EnterMenu || n == NameSelectionType::NewPassword ||
         n == NameSelectionType::NewLogin || n == NameSelectionType::MergeMenu;
}

engine::Routine SyncManager::Sync(int mode) {
  engine::Log::Info(std::string("Sync mode: ") + ModeName(mode));
  switch (SyncMode(mode)) {
    case SyncMode::Sync:
      co_await HandleSync();
      break;
    case SyncMode::EnterMenu:
      co_await HandleEnterMenu();
      break;
    case SyncMode::Exit:
      HandleExit();
      break;
    case SyncMode::Register:
    case SyncMode::Enter:
    case SyncMode::ChangePassword:
    case SyncMode::ChangeLogin:
    case SyncMode::MergeMenu:
      co_await HandleAuth(SyncMode(mode));
      break;
    default:
      break;
  }
}

// Saves locally, then uploads the two save texts. onSynced is called on each path that runs to its
// end, also when the upload is skipped or fails, so a caller can wait for it but can't take it as
// proof of success.
engine::Routine SyncManager::HandleSync(std::function<void()> onSynced) {
  // Comes before the texts are read below, so that the upload carries what this save has just
  // written.
  if (save_) save_();
  ISyncPlatformService* service = SyncPlatformService;
  // Skips the upload when there is no linked account, when another upload is running, or when the
  // account information failed to load.
  if (!service || !service->HasSyncData() || IsSyncing || service->IsErrorLoadedSyncInfo()) {
    if (onSynced) onSynced();
    co_return;
  }
  engine::Log::Info("syncing");
  IsSyncing = true;
  if (auto* status = service->As<ISyncPlatformChangedStatus>()) status->SetSyncing(true);
  ServerRequest::Fields form = service->PrepareSyncData();
  form.emplace_back("s1", MainSave::GetString(SettingsKey::kGame));
  form.emplace_back("s2", MainSave::GetString(SettingsKey::kDate));
  auto request = ServerRequest::Post(service->SyncUrl() + "set.php?p=1", form);
  form.clear();  // the save and the password go no further than the request
  co_await request;
  if (!ServerRequest::Failed(*request)) {
    // A refusal leaves the save counter alone, as its text is a status word and no number. A
    // request without an answer changes neither the counter nor SyncError.
    SyncError = ServerRequest::Is(request->text(), StatusWord::logerror);
    engine::Log::Info("sync answer: " + request->text());
    if (!SyncError) service->UpdateSaveCounter(request->text());
  } else {
    engine::Log::Info("sync: no answer (" + request->error() + ")");
  }
  if (onSynced) onSynced();
  if (auto* status = service->As<ISyncPlatformChangedStatus>()) status->SetSyncing(false);
  // IsSyncing stays set for another 0.3 seconds, so a call in that time still saves locally but
  // sends nothing.
  co_await engine::Seconds(0.3f);
  IsSyncing = false;
}

// Only prepares the input: it opens the account window and selects the field to type in. The
// request follows when the confirming button sends mode 4, which leads to HandleEnterMenu.
// Services that register by themselves need no typing, so for them registration goes straight to
// the request.
engine::Routine SyncManager::HandleAuth(SyncMode mode) {
  ISyncPlatformService* service = SyncPlatformService;
  if (!service) co_return;
  if (mode == SyncMode::Register && service->As<ISyncPlatformAutoRegistration>()) {
    if (host_) host_->SetSelectedName(NameSelectionType::Register);
    co_await HandleSyncRequest();
    co_return;
  }
  AccountEvent event;
  if (mode == SyncMode::ChangePassword || mode == SyncMode::ChangeLogin) {
    event.nameNum = 266;
    // Changing the login starts from the current one, changing the password from an empty text.
    // HandleSyncRequest sends tempData as "nlog" or "npass".
    tempData = mode == SyncMode::ChangeLogin ? service->GetSyncName() : "";
  } else if (mode == SyncMode::MergeMenu) {
    event.nameNum = 702;
    event.textNum = 703;
  } else {
    // A new registration or log-in first forgets the linked account.
    if (auto* canExit = service->As<ISyncPlatformCanExit>()) {
      canExit->Exit();
      InitializePlatformService();
      service = SyncPlatformService;
    }
    // The heading follows the mode: Register is 1 and gives text 267, Enter is 2 and gives text
    // 268.
    event.nameNum = 266 + int(mode);
    event.textNum = 269;
  }
  if (host_) {
    host_->SetAccountEvent(event);
    host_->EventStart(kAccountEvent);
    host_->SetConfirmButton();
  }
  NameSelectionType type = NameSelectionType::None;
  switch (mode) {
    case SyncMode::Register:
      type = NameSelectionType::Register;
      break;
    case SyncMode::Enter:
      type = NameSelectionType::EnterMenu;
      break;
    case SyncMode::ChangePassword:
      type = NameSelectionType::NewPassword;
      break;
    case SyncMode::ChangeLogin:
      type = NameSelectionType::NewLogin;
      break;
    case SyncMode::MergeMenu:
      type = NameSelectionType::MergeMenu;
      break;
    default:
      break;
  }
  if (host_) host_->SetSelectedName(type);
  // An earlier refusal must not outlive the new attempt: HandleEnterMenu sends nothing while
  // SyncError is set.
  SyncError = false;
}

engine::Routine SyncManager::HandleEnterMenu() {
  ISyncPlatformService* service = SyncPlatformService;
  if (!service) co_return;
  if (service->As<ISyncPlatformAutoRegistration>()) {
    // With automatic registration, the register entry is offered only after the account
    // information failed to load, and the log-in entry is never offered.
    if (host_) host_->ShowAccountEntries(service->IsErrorLoadedSyncInfo(), false);
    if (service->IsErrorLoadedSyncInfo()) co_return;
    co_await HandleSyncRequest();
    co_return;
  }
  NameSelectionType selected = host_ ? host_->SelectedName() : NameSelectionType::None;
  const bool has = service->HasSyncData();
  // A first registration has no account data yet, so a typed login is enough there. With Register
  // selected and the login "tom" the request goes out; with EnterMenu selected and no account
  // data, both menu entries are shown instead.
  const bool ready =
      (has || (selected == NameSelectionType::Register && !service->GetSyncName().empty())) && !SyncError;
  engine::Log::Info("openSyncMenu: " + std::string(ready ? "True" : "False") + "\nSyncPlatformService.HasSyncData(): " +
                    (has ? "True" : "False") + "\ncont.gui.SelectedName: " + TypeName(selected) +
                    "\nSyncError: " + (SyncError ? "True" : "False"));
  if (host_) host_->ShowAccountEntries(!ready, !ready);
  if (ready) co_await HandleSyncRequest();
}

engine::Routine SyncManager::HandleSyncRequest() {
  ISyncPlatformService* service = SyncPlatformService;
  if (!service) co_return;
  // Read before it is cleared on the next line, since the selection alone tells which request was
  // meant; it is passed on to HandleSyncResponse for the same reason.
  const NameSelectionType old = host_ ? host_->SelectedName() : NameSelectionType::None;
  if (host_) host_->SetSelectedName(NameSelectionType::None);
  std::string url = service->SyncUrl();
  ServerRequest::Fields form = service->PrepareSyncData();
  std::string endpoint;
  switch (old) {
    case NameSelectionType::Register:
      endpoint = "reg.php";
      break;
    case NameSelectionType::NewPassword:
      form.emplace_back("npass", tempData);
      endpoint = "chpass.php";
      break;
    case NameSelectionType::NewLogin:
      form.emplace_back("nlog", tempData);
      endpoint = "chlog.php";
      break;
    case NameSelectionType::MergeMenu:
      if (auto* merging = service->As<ISyncPlatformWithMerging>()) {
        // The form is handed over and comes back with the merge data, so the returned one must be
        // kept.
        form = merging->PrepareMergeData(std::move(form));
        endpoint = "merge.php";
      } else {
        endpoint = "getNum.php";
      }
      break;
    case NameSelectionType::None:
    case NameSelectionType::EnterMenu:
      endpoint = "getNum.php";
      break;
    default:
      break;
  }
  // A selection outside the account dialogs, such as CityName, sets no endpoint, and nothing is
  // sent.
  if (endpoint.empty()) {
    engine::Log::Error("url is empty");
    co_return;
  }
  url += endpoint + "?p=1";
  engine::Log::Info("url: " + url);
  if (host_) host_->SetHelpLine(Localization::GetText(366) + "...");
  auto request = ServerRequest::Post(url, form);
  form.clear();
  co_await request;
  if (host_) host_->SetHelpLine("");
  if (ServerRequest::Failed(*request)) {
    if (host_) host_->Error(276);
    co_return;
  }
  co_await HandleSyncResponse(std::move(request), old);
}

// Applies the answer according to the selection that caused it. A refusal closes the submenu, a
// taken login only shows an error, and a success stores the new login or password before the
// follow-up window opens.
engine::Routine SyncManager::HandleSyncResponse(engine::WebRequestPtr request, NameSelectionType old) {
  ISyncPlatformService* service = SyncPlatformService;
  if (!service) co_return;
  const std::string body = request->text();
  request.reset();
  // Registration and a new password answer with the password, a new login with the login.
  if (old != NameSelectionType::Register && old != NameSelectionType::NewPassword && old != NameSelectionType::NewLogin)
    engine::Log::Info("sync answer: " + body);
  SyncError = ServerRequest::Is(body, StatusWord::logerror);
  if (SyncError) {
    if (host_) {
      host_->Error(278);
      host_->CloseSubmenu();
    }
  } else if (old == NameSelectionType::Register || old == NameSelectionType::NewPassword ||
             old == NameSelectionType::NewLogin) {
    // SyncError now also stands for a taken login, which keeps the success steps further down from
    // running.
    SyncError = ServerRequest::Is(body, StatusWord::userexists);
    if (SyncError) {
      if (host_) host_->Error(274);
    } else if (old == NameSelectionType::NewLogin) {
      if (auto* names = service->As<ISyncPlatformCanChangedUsername>()) {
        // The new login comes from what the player typed, not from the answer.
        names->TempLogin() = tempData;
        names->ApplyUsername();
        names->SaveSync();
      }
    } else if (auto* passwords = service->As<ISyncPlatformWithPassword>()) {
      // The server chooses or confirms the password; the game keeps what it answers.
      passwords->TempPassword() = body;
      passwords->ApplyPassword();
      passwords->SaveSync();
    }
  }
  if (old == NameSelectionType::MergeMenu)
    if (service->As<ISyncPlatformWithMerging>()) service->UpdateSaveCounter(body);
  if (!SyncError && service->HasSyncData()) {
    // None and EnterMenu both ask getNum.php but part here: None opens the account window, while a
    // log-in or a merge goes on to the question of event 19.
    if (old != NameSelectionType::EnterMenu && old != NameSelectionType::MergeMenu) {
      AccountEvent event;
      event.nameNum = 266;
      event.text = FormatText(Localization::GetText(277), {service->GetSyncName()}) + "\n" + Localization::GetText(273);
      event.picture = true;
      auto* merging = service->As<ISyncPlatformWithMerging>();
      // Answers 1 to 4 are hidden when the service lacks the matching ability: changing the login,
      // changing the password, leaving the account, or merging one that is not merged yet.
      event.hideAnswer[1] = !service->As<ISyncPlatformCanChangedUsername>();
      event.hideAnswer[2] = !service->As<ISyncPlatformWithPassword>();
      event.hideAnswer[3] = !service->As<ISyncPlatformCanExit>();
      event.hideAnswer[4] = !(merging && !merging->IsMerged());
      if (host_) {
        host_->SetAccountEvent(event);
        host_->EventStart(kAccountEvent);
      }
      co_await engine::EndOfFrame();
      if (host_) host_->CloseSubmenu();
      if (old == NameSelectionType::Register) {
        if (auto* autoReg = service->As<ISyncPlatformAutoRegistration>()) autoReg->CompleteRegistration();
        AfterResetObject();
      }
    } else {
      service->UpdateSaveCounter("0");
      if (host_) host_->EventStart(kEnterConfirmEvent);
    }
  }
  // A refused new login leaves the linked account in use, so the error is dropped once its message
  // has been shown. Kept, it would make HandleEnterMenu offer registration and log-in again.
  if (SyncError && old == NameSelectionType::NewLogin) SyncError = false;
}

// Makes the typed login and password the current ones, then acts on the answer. A value other than
// 1 or 2 stores them and does nothing more.
void SyncManager::EnterConfirm(int v) {
  ISyncPlatformService* service = SyncPlatformService;
  if (!service) return;
  auto* names = service->As<ISyncPlatformCanChangedUsername>();
  auto* passwords = service->As<ISyncPlatformWithPassword>();
  if (names) {
    names->ApplyUsername();
    // With a password interface present, saving waits until the password is applied too, so both
    // are stored in one go.
    if (!passwords) names->SaveSync();
  }
  if (passwords) {
    passwords->ApplyPassword();
    passwords->SaveSync();
  }
  if (v == 2) {
    // This device's game stays: it goes to the account, and the account window shows again.
    cont.StartCoroutine(Sync(int(SyncMode::Sync)));
    cont.StartCoroutine(Sync(int(SyncMode::EnterMenu)));
  } else if (v == 1) {
    // The account's game replaces this one: the loading scene takes it.
    engine::Engine::Get().scenes().LoadScene(0);
  }
}

void SyncManager::HandleExit() {
  if (auto* canExit = SyncPlatformService ? SyncPlatformService->As<ISyncPlatformCanExit>() : nullptr) {
    canExit->Exit();
    // LoadSyncLog must reach the service now in the registry, so the pointer is renewed between
    // Exit and that call.
    InitializePlatformService();
    SyncPlatformService->LoadSyncLog();
  }
  if (host_) host_->Back();
}

void SyncManager::AfterResetObject() {
  // Within the first second after a scene has loaded, no upload is started from here.
  if (engine::Time::timeSinceLevelLoad() > 1.0f) cont.StartCoroutine(Sync(int(SyncMode::Sync)));
}

// The result is 0, 1 or 2. A linked account gives 1, or 2 after an error; an unlinked one gives 0.
// Automatic registration differs twice: it counts as 1 or 2 even before linking, and it gives 0
// whenever the account information failed to load.
int SyncManager::AccountColorIndex() {
  ISyncPlatformService* service = SyncPlatformService;
  if (!service) return 0;
  const bool linked = service->HasSyncData();
  const bool autoReg = service->As<ISyncPlatformAutoRegistration>() != nullptr;
  const bool errorFlag = service->IsErrorLoadedSyncInfo();
  if (!linked) {
    if (!autoReg || errorFlag) return 0;
    return SyncError ? 2 : 1;
  }
  if (autoReg && errorFlag) return 0;
  return (errorFlag || SyncError) ? 2 : 1;
}

}  // namespace quillow

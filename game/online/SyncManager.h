#pragma once
// The account controller of the room: uploads the save to a linked account, and runs the
// account dialogs (register, log in, change password, change login, log out, merge) and
// their answers. Made by the game controller with the room; its routines end with it.
#include <functional>
#include <string>

#include "engine/Routine.h"
#include "engine/WebRequest.h"
#include "game/online/ISyncPlatformService.h"
#include "game/online/NameSelectionType.h"
#include "game/online/SyncHost.h"

namespace engine {
class Component;
}

namespace quillow {

enum class SyncMode : int {
  Sync = 0,
  Register = 1,
  Enter = 2,
  ChangePassword = 3,
  EnterMenu = 4,
  Exit = 5,
  ChangeLogin = 6,
  MergeMenu = 7
};

class SyncManager {
 public:
  // `cont` hosts the routines started on the side; `save` saves the game locally. The
  // game around it is `gameHost`, set once by the interface.
  SyncManager(engine::Component& cont, std::function<void()> save);
  static inline SyncHost* gameHost = nullptr;

  void Init();
  void InitializePlatformService();

  engine::Routine Sync(int mode);
  // Saves locally, then uploads when the account is linked and healthy and no upload runs.
  engine::Routine HandleSync(std::function<void()> onSynced = nullptr);
  engine::Routine HandleAuth(SyncMode mode);
  engine::Routine HandleEnterMenu();
  engine::Routine HandleSyncRequest();
  engine::Routine HandleSyncResponse(engine::WebRequestPtr request, NameSelectionType oldSelectedName);
  void HandleExit();
  void EnterConfirm(int v);
  void AfterResetObject();
  static bool SelectedNameIsSync(NameSelectionType selectedName);

  // The account entry's colour: 0 white, 1 green, 2 light red.
  int AccountColorIndex();

  void SetHost(SyncHost* host) { host_ = host; }

  bool IsSyncing = false;
  std::string tempData;  // the new password or login typed in a one-field dialog
  bool SyncError = false;
  ISyncPlatformService* SyncPlatformService = nullptr;

 private:
  engine::Component& cont;
  std::function<void()> save_;
  SyncHost* host_;
};

}  // namespace quillow

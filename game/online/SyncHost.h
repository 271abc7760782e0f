#pragma once
// What the account controller needs of the game around it: the numbered dialogs, and the menu manager's account fields,
// menu entries and help line. The interface implements it; without one the controller still saves and uploads, and
// shows nothing.
#include <string>

#include "game/online/NameSelectionType.h"

namespace quillow {

// The account window's contents (action event 14).
struct AccountEvent {
  int nameNum = 266;
  int textNum = 0;
  std::string text;
  bool picture = false;     // picture 17 of the menu manager, or none
  bool hideAnswer[5] = {};  // answers 1 to 4 may be hidden
};

class SyncHost {
 public:
  virtual ~SyncHost() = default;
  virtual void EventStart(int n) = 0;
  virtual void SetAccountEvent(const AccountEvent& event) = 0;
  // The window's single confirming button (text 3) that sends "Sync" with 4.
  virtual void SetConfirmButton() = 0;
  virtual NameSelectionType SelectedName() const = 0;
  virtual void SetSelectedName(NameSelectionType type) = 0;
  // Entries 0 and 1 of the account menu (register, log in).
  virtual void ShowAccountEntries(bool entry0, bool entry1) = 0;
  // The second help line under the window; empty clears it.
  virtual void SetHelpLine(const std::string& text) = 0;
  virtual void Error(int text) = 0;
  virtual void CloseSubmenu() = 0;  // `submenu2` = -1
  virtual void Back() = 0;
};

}  // namespace quillow

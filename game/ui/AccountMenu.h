#pragma once
// The account dialogs as the menu manager shows them: the account window (action event 14),
// its confirming button, the account menu's entries, the help line, the name-entry fields'
// kind and the error window. Found through the scene's menu manager and controller on every
// call, so it holds nothing of a scene.
#include "game/online/AccountFields.h"
#include "game/online/SyncHost.h"

namespace quillow {

class AccountMenu final : public SyncHost {
 public:
  // The one the account controllers of every room use.
  static AccountMenu& Instance();

  void EventStart(int n) override;
  void SetAccountEvent(const AccountEvent& event) override;
  void SetConfirmButton() override;
  NameSelectionType SelectedName() const override;
  void SetSelectedName(NameSelectionType type) override;
  void ShowAccountEntries(bool entry0, bool entry1) override;
  void SetHelpLine(const std::string& text) override;
  void Error(int text) override;
  void CloseSubmenu() override;
  void Back() override;

  // What the account dialogs' fields type into: the sync service's login and password being
  // typed, the sync manager's new password or login, and what the service can do.
  static AccountFields Fields();

  // Where the account entry sits: entry 4 of the settings (the first main-menu button).
  static constexpr int kSettingsEntry = 0;
  static constexpr int kAccountEntry = 4;
  static constexpr int kAccountEvent = 14;
  static constexpr int kAccountPicture = 17;
};

}  // namespace quillow

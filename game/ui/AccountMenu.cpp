/*
 * Passes what the account code wants shown on to the menu manager, and event starts to the
 * controller. When these are absent a call does nothing, and SelectedName answers None. Data goes
 * the other way through Fields, which hands out pointers into the sync service and the sync
 * manager, so typed text lands there directly.
 */
#include "game/ui/AccountMenu.h"

#include <optional>
#include <string>

#include "game/controller/Cont.h"
#include "game/online/ISyncPlatformService.h"
#include "game/online/PlatformServices.h"
#include "game/online/SyncManager.h"
#include "game/ui/GUIManager.h"

namespace quillow {

AccountMenu& AccountMenu::Instance() {
  static AccountMenu menu;
  return menu;
}

void AccountMenu::EventStart(int n) {
  if (Cont* c = Cont::use()) c->EventStart(n);
}

void AccountMenu::SetAccountEvent(const AccountEvent& e) {
  GUIManager* gui = GUIManager::use();
  if (!gui || gui->actionEvents.size() <= size_t(kAccountEvent)) return;
  MainEvent& event = gui->actionEvents[size_t(kAccountEvent)].event;
  event.nameNum = e.nameNum;
  event.textNum = e.textNum;
  event.text = e.text;
  event.tex =
      e.picture && gui->guiTex.size() > size_t(kAccountPicture) ? gui->guiTex[size_t(kAccountPicture)] : nullptr;
  // Answer 0 is left alone; answers 1 to 4 take their hide flags, or fewer when the event has
  // fewer answers.
  for (size_t i = 1; i < event.answer.size() && i < 5; ++i) event.answer[i].hide = e.hideAnswer[i];
}

void AccountMenu::SetConfirmButton() {
  GUIManager* gui = GUIManager::use();
  if (!gui) return;
  gui->bigOptionButton = false;
  gui->helpTextOption = {gui->CreateButton("", 3, "Sync", 4)};
}

NameSelectionType AccountMenu::SelectedName() const {
  GUIManager* gui = GUIManager::use();
  return gui ? gui->SelectedName : NameSelectionType::None;
}

void AccountMenu::SetSelectedName(NameSelectionType type) {
  if (GUIManager* gui = GUIManager::use()) gui->SelectedName = type;
}

void AccountMenu::ShowAccountEntries(bool entry0, bool entry1) {
  GUIManager* gui = GUIManager::use();
  // The path is settings, then the account entry, then its first two entries. Each level's size is
  // checked before it is indexed, so a shorter menu is left unchanged.
  if (!gui || gui->menuButtons.size() <= size_t(kSettingsEntry)) return;
  auto& settings = gui->menuButtons[size_t(kSettingsEntry)].submenu;
  if (settings.size() <= size_t(kAccountEntry)) return;
  auto& account = settings[size_t(kAccountEntry)].submenu;
  if (account.size() > 0) account[0].hide = !entry0;
  if (account.size() > 1) account[1].hide = !entry1;
}

void AccountMenu::SetHelpLine(const std::string& text) {
  if (GUIManager* gui = GUIManager::use()) gui->helpText[1] = text;
}

void AccountMenu::Error(int text) {
  if (GUIManager* gui = GUIManager::use()) gui->Error(text);
}

void AccountMenu::CloseSubmenu() {
  if (GUIManager* gui = GUIManager::use()) gui->submenu2 = -1;
}

void AccountMenu::Back() {
  if (GUIManager* gui = GUIManager::use()) gui->Back();
}

namespace {
// A field being typed holds a text, even when nothing was typed yet.
std::string* Typed(std::optional<std::string>& field) {
  // Without this there would be no string to point to. Afterwards the field counts as set, with an
  // empty text.
  if (!field) field.emplace();
  return &*field;
}
}  // namespace

AccountFields AccountMenu::Fields() {
  AccountFields f;
  ISyncPlatformService& service = PlatformServices::SyncService();
  // A capability the service lacks comes back as null, and the matching pointer and flag then keep
  // their defaults.
  if (auto* named = service.As<ISyncPlatformCanChangedUsername>()) {
    f.login = Typed(named->TempLogin());
    f.canChangeUserName = true;
  }
  if (auto* withPassword = service.As<ISyncPlatformWithPassword>()) {
    f.password = Typed(withPassword->TempPassword());
    f.usesPasswords = true;
  }
  f.supportsMerging = service.As<ISyncPlatformWithMerging>() != nullptr;
  // This points into the sync manager itself, so it must not be used after that manager is gone.
  if (Cont* c = Cont::use(); c && c->syncManager) f.tempData = &c->syncManager->tempData;
  return f;
}

}  // namespace quillow

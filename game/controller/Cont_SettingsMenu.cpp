// What the settings menu asks of the controller: the language list, the change of language,
// the about window and the question before the game is erased.
#include <memory>

#include "engine/Application.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/ui/GUIManager.h"

namespace quillow {

namespace {

// Where the settings menu keeps the language list.
constexpr size_t kSettingsEntry = 0;
constexpr size_t kLanguageEntry = 2;

constexpr int kAboutEvent = 1;
constexpr int kAboutText = 597;
constexpr int kVersionWord = 628;
constexpr int kThanks = 629;

constexpr int kResetTitle = 3018;
constexpr int kResetQuestion = 3121;

}  // namespace

void Cont::RegisterSettingsMessages() {
  OnMessage("GetLanguages", [this](const engine::MessageArg&) { GetLanguages(); });
  OnMessage("SetLanguage", [this](const engine::MessageArg& a) { SetLanguage(a.AsInt()); });
  OnMessage("ResetDialog", [this](const engine::MessageArg&) { ResetDialog(); });
  OnMessage("About", [this](const engine::MessageArg&) { About(); });
}

// The about window (the entry opens it right after) tells the game's name and version.
void Cont::About() {
  GUIManager* gui = GUIManager::use();
  if (!gui || gui->actionEvents.size() <= size_t(kAboutEvent)) return;
  gui->actionEvents[kAboutEvent].event.text =
      FormatText(Localization::GetText(kAboutText), {" ", "\u00A9", GUIManager::NewLine}) +
      Localization::GetText(kVersionWord) + Localization::Space() + engine::Application::version() +
      GUIManager::NewLine + Localization::GetText(kThanks);
}

// Every language file becomes one entry; the entry opens with it, so the list is the one
// the folder holds now.
void Cont::GetLanguages() {
  GUIManager* gui = GUIManager::use();
  Localization* loc = Localization::use();
  if (!gui || !loc || gui->menuButtons.size() <= kSettingsEntry ||
      gui->menuButtons[kSettingsEntry].submenu.size() <= kLanguageEntry) {
    engine::Log::Warning("GetLanguages: the settings menu has no language list");
    return;
  }
  auto& list = gui->menuButtons[kSettingsEntry].submenu[kLanguageEntry].submenu;
  list.clear();
  for (const LanguageMenuEntry& language : loc->GetLanguages()) {
    PlayerAction entry;
    entry.name = language.name;
    entry.message = language.message;
    entry.messageNum = language.messageNum;
    if (!language.font.empty()) entry.font = std::make_shared<engine::Font>(engine::Font{language.font});
    list.push_back(std::move(entry));
  }
}

void Cont::SetLanguage(int v) {
  if (Localization* loc = Localization::use()) loc->SetLanguage(v);
}

void Cont::ResetDialog() {
  if (GUIManager* gui = GUIManager::use())
    gui->Dialog(Localization::GetText(kResetTitle), Localization::GetText(kResetQuestion), "Reset", 0);
}

}  // namespace quillow

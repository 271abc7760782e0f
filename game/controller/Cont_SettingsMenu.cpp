// What the settings menu asks of the controller: the language list, the change of language,
// the graphics level, the screen's shape, the about window, the links and the question before
// the game is erased.
#include <memory>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/data/MainSave.h"
#include "game/data/SettingsKeys.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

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

constexpr size_t kGraphicsEntry = 6;
constexpr size_t kOrientationEntry = 7;
constexpr int kGraphicsWord = 223;
constexpr int kFirstLevelName = 607;  // 607 low, 608 medium, 609 high
constexpr int kOrientationWord = 228;
constexpr int kTopGraphicsLevel = 2;
// The frame-rate cap of each graphics level.
constexpr int kLevelFrameRates[] = {30, 60, 120};
constexpr int kLinkNotOpened = 4439;

PlayerAction* SettingsEntry(size_t i) {
  TextWindow* gui = TextWindow::Get();
  if (!gui || gui->menuButtons.size() <= kSettingsEntry || gui->menuButtons[kSettingsEntry].submenu.size() <= i)
    return nullptr;
  return &gui->menuButtons[kSettingsEntry].submenu[i];
}

engine::ScreenOrientation OrientationNamed(const std::string& name) {
  if (name == "Landscape") return engine::ScreenOrientation::Landscape;
  if (name == "Portrait") return engine::ScreenOrientation::Portrait;
  return engine::ScreenOrientation::AutoRotation;
}

}  // namespace

void Cont::RegisterSettingsMessages() {
  OnMessage("GetLanguages", [this](const engine::MessageArg&) { GetLanguages(); });
  OnMessage("SetLanguage", [this](const engine::MessageArg& a) { SetLanguage(a.AsInt()); });
  OnMessage("ResetDialog", [this](const engine::MessageArg&) { ResetDialog(); });
  OnMessage("About", [this](const engine::MessageArg&) { About(); });
  OnMessage("ChangeGraphics", [this](const engine::MessageArg&) { ChangeGraphics(); });
  OnMessage("ChangeOrientation", [this](const engine::MessageArg& a) { ChangeOrientation(a.AsInt()); });
  OnMessage("OpenSite", [this](const engine::MessageArg& a) { OpenSite(a.AsInt()); });
}

void Cont::ConfigureSettings(const nlohmann::json& fields) {
  ReadField(fields, "highLevelGraphics", highLevelGraphics);
  ReadField(fields, "otherLevelGraphics", otherLevelGraphics);
  ReadField(fields, "orientations", orientations);
  ReadField(fields, "links", links);
}

void Cont::ChangeGraphics() {
  levelGraphics = levelGraphics >= kTopGraphicsLevel ? 0 : levelGraphics + 1;
  MainSave::SetInt(SettingsKey::kGraphicsLevel, levelGraphics);
  SetGraphics();
  // The room's lights are rebuilt for the level.
  SetTime(int(cTime) - 1);
  GraphicsButtonText();
}

// The top level shows the extra touches and the others their plain stand-ins; on the desktop
// the level is also the drawing quality and the frame-rate cap.
void Cont::SetGraphics() {
  for (const std::string& path : highLevelGraphics)
    if (auto* o = engine::GameObject::FindByPath(path)) o->SetActive(levelGraphics == kTopGraphicsLevel);
  for (const std::string& path : otherLevelGraphics)
    if (auto* o = engine::GameObject::FindByPath(path)) o->SetActive(levelGraphics < kTopGraphicsLevel);
  engine::Application::SetQualityLevel(levelGraphics);
  engine::Application::SetTargetFrameRate(kLevelFrameRates[std::clamp(levelGraphics, 0, kTopGraphicsLevel)]);
  if (GraphicsChanged) GraphicsChanged();
}

void Cont::GraphicsButtonText() {
  if (PlayerAction* entry = SettingsEntry(kGraphicsEntry)) {
    entry->nameNum = 0;
    entry->name = Localization::GetText(kGraphicsWord) + ":" + Localization::Space() +
                  Localization::GetText(kFirstLevelName + std::clamp(levelGraphics, 0, kTopGraphicsLevel));
  }
}

void Cont::ChangeOrientation(int v) {
  if (orientations.empty()) return;
  cOrient += v;
  if (cOrient < 0 || size_t(cOrient) >= orientations.size()) cOrient = 0;
  if (v > 0) MainSave::SetInt(SettingsKey::kOrientation, cOrient);
  engine::Screen::SetOrientation(OrientationNamed(orientations[size_t(cOrient)]));
  if (PlayerAction* entry = SettingsEntry(kOrientationEntry)) {
    entry->nameNum = 0;
    entry->name = Localization::GetText(kOrientationWord) + ":" + Localization::Space() +
                  (cOrient == 0 ? std::string("Auto Rotation") : orientations[size_t(cOrient)]);
  }
}

// The links are the game's own configuration (content/links.json).
void Cont::OpenSite(int v) {
  auto it = links.find(std::to_string(v));
  if (it == links.end() || it->second.empty()) {
    // An entry whose page the game does not have yet says so.
    if (TextWindow* gui = TextWindow::Get()) gui->NotInTheGameYet("OpenSite " + std::to_string(v));
    return;
  }
  const std::string& url = it->second;
  std::string error;
  if (engine::Application::OpenURL(url, error)) {
    engine::Log::Info("OpenSite " + std::to_string(v) + ": " + url);
    return;
  }
  engine::Log::Warning("OpenSite " + std::to_string(v) + ": " + error);
  if (TextWindow* gui = TextWindow::Get())
    gui->Error(FormatText(Localization::GetText(kLinkNotOpened), {error}) + TextWindow::NewLine + url);
}

// The about window (the entry opens it right after) tells the game's name and version.
void Cont::About() {
  TextWindow* gui = TextWindow::Get();
  if (!gui || gui->actionEvents.size() <= size_t(kAboutEvent)) return;
  gui->actionEvents[kAboutEvent].event.text =
      FormatText(Localization::GetText(kAboutText), {" ", "\u00A9", TextWindow::NewLine}) +
      Localization::GetText(kVersionWord) + Localization::Space() + engine::Application::version() +
      TextWindow::NewLine + Localization::GetText(kThanks);
}

// Every language file becomes one entry; the entry opens with it, so the list is the one
// the folder holds now.
void Cont::GetLanguages() {
  TextWindow* gui = TextWindow::Get();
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
  if (TextWindow* gui = TextWindow::Get())
    gui->Dialog(Localization::GetText(kResetTitle), Localization::GetText(kResetQuestion), "Reset", 0);
}

}  // namespace quillow

// The controller's side of the numbered dialogs: any part of the game opens one by number.
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/ui/GUIManager.h"

namespace quillow {

void Cont::EventStart(int n) {
  GUIManager* gui = GUIManager::use();
  if (!gui || n < 0 || size_t(n) >= gui->actionEvents.size()) {
    engine::Log::Error("No action event " + std::to_string(n));
    return;
  }
  gui->actionEvents[size_t(n)].event.Start();
}

}  // namespace quillow

namespace quillow {

// ---------------------------------------------------------------------------------------
// The text window, for the rules that only need to say something or ask

void Cont::ShowMessage(const std::string& title, const std::string& body) {
  if (GUIManager* gui = GUIManager::use()) gui->SetText(title, body);
}

void Cont::ShowMessage(int title, int body) {
  if (GUIManager* gui = GUIManager::use()) gui->SetText(title, body);
}

void Cont::ShowError(const std::string& body) {
  if (GUIManager* gui = GUIManager::use()) gui->Error(body);
}

void Cont::CloseMessage() {
  if (GUIManager* gui = GUIManager::use()) gui->ForceResetText();
}

void Cont::SetMessageAnswers(std::vector<ChildEvent> answers, bool close, int windowSize, bool bigButtons, bool back) {
  GUIManager* gui = GUIManager::use();
  if (!gui) return;
  if (close && !gui->defaultOption.empty()) answers.push_back(gui->defaultOption[0]);
  if (windowSize > 0) gui->windowSize = windowSize;
  gui->bigOptionButton = bigButtons;
  gui->SetOption(std::move(answers));
  if (back) gui->backButton = true;
}

ChildEvent Cont::MessageAnswer(const std::string& label, int labelNum, const std::string& message, int messageNum) {
  GUIManager* gui = GUIManager::use();
  if (gui) return gui->CreateButton(label, labelNum, message, messageNum);
  ChildEvent e;
  e.name = label;
  e.nameNum = labelNum;
  e.message = message;
  e.messageNum = messageNum;
  return e;
}

void Cont::AskYesNo(const std::string& title, const std::string& body, const std::string& yesFunc, int yesNum,
                    const std::string& noFunc) {
  if (GUIManager* gui = GUIManager::use()) gui->Dialog(title, body, yesFunc, yesNum, noFunc);
}

int Cont::AdTextNumber(int v) const {
  GUIManager* gui = GUIManager::use();
  return gui ? gui->SkipPointsVsAdTextMapper(v) : v;
}

void Cont::SetEventText(int n, const std::string& text) {
  GUIManager* gui = GUIManager::use();
  if (!gui || n < 0 || size_t(n) >= gui->actionEvents.size()) return;
  MainEvent& e = gui->actionEvents[size_t(n)].event;
  e.textNum = 0;
  e.text = text;
}

void Cont::ShowNameField(int kind) {
  if (GUIManager* gui = GUIManager::use()) gui->SelectedName = NameSelectionType(kind);
}

void Cont::SetSettingsEntryColor(const std::string& message, int color) {
  GUIManager* gui = GUIManager::use();
  if (!gui || gui->menuButtons.empty() || color < 0 || size_t(color) >= colors.size()) return;
  for (auto& entry : gui->menuButtons[0].submenu)
    if (entry.message == message) entry.textColor = colors[size_t(color)];
}

}  // namespace quillow

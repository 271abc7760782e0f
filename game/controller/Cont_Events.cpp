// The controller's side of the numbered dialogs: any part of the game opens one by number.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/controller/CoroutineRunner.h"
#include "game/controller/TextWindow.h"
#include "game/data/ContentReaders.h"
#include "game/online/Supporters.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

// Puts the controller between the game's rules and the text window, so that callers can open, fill
// and answer dialogs without holding the window themselves. The window is looked up when it is
// needed, and calls that only display something do nothing when it is absent. Numbered dialogs
// live in actionEvents, where a text can be changed before the dialog is started. The supporters
// list uses both routes: GetBoosty starts a load, a listener passes the result to the current
// controller, and ShowBoostyInfo stores the list in its dialog and refreshes the screen if that
// dialog is open.
void Cont::EventStart(int n) {
  TextWindow* gui = TextWindow::Get();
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
  if (TextWindow* gui = TextWindow::Get()) gui->SetText(title, body);
}

void Cont::ShowMessageInOrder(const std::string& title, const std::string& body) {
  // The texts are captured by value because the callback may run after this call has returned. The
  // window is captured as a plain pointer, so it has to outlive the callback.
  if (TextWindow* gui = TextWindow::Get()) gui->SetTextInOrder([gui, title, body] { gui->SetText(title, body); });
}

void Cont::ShowMessage(int title, int body) {
  if (TextWindow* gui = TextWindow::Get()) gui->SetText(title, body);
}

void Cont::ShowError(const std::string& body) {
  if (TextWindow* gui = TextWindow::Get()) gui->Error(body);
}

void Cont::CloseMessage() {
  if (TextWindow* gui = TextWindow::Get()) gui->ForceResetText();
}

// The window's default answer, when asked for with close, goes after the caller's own. A
// windowSize of 0 or less keeps the present size, and back can only switch the back button on, so
// passing false leaves it as it was.
void Cont::SetMessageAnswers(std::vector<ChildEvent> answers, bool close, int windowSize, bool bigButtons, bool back) {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  if (close && !gui->defaultOption.empty()) answers.push_back(gui->defaultOption[0]);
  if (windowSize > 0) gui->windowSize = windowSize;
  gui->bigOptionButton = bigButtons;
  gui->SetOption(std::move(answers));
  if (back) gui->backButton = true;
}

ChildEvent Cont::MessageAnswer(const std::string& label, int labelNum, const std::string& message, int messageNum) {
  TextWindow* gui = TextWindow::Get();
  if (gui) return gui->CreateButton(label, labelNum, message, messageNum);
  // Without a window the answer is filled in by hand, so the caller still gets a usable ChildEvent
  // with the same four values.
  ChildEvent e;
  e.name = label;
  e.nameNum = labelNum;
  e.message = message;
  e.messageNum = messageNum;
  return e;
}

void Cont::AskYesNo(const std::string& title, const std::string& body, const std::string& yesFunc, int yesNum,
                    const std::string& noFunc) {
  if (TextWindow* gui = TextWindow::Get()) gui->Dialog(title, body, yesFunc, yesNum, noFunc);
}

int Cont::AdTextNumber(int v) const {
  TextWindow* gui = TextWindow::Get();
  // Without a window the number comes back unmapped.
  return gui ? gui->SkipPointsVsAdTextMapper(v) : v;
}

// Changes the stored dialog, not the text on screen. textNum goes to 0 so that the literal text
// stands in place of a numbered one. Unlike EventStart, a wrong number is passed over silently.
void Cont::SetEventText(int n, const std::string& text) {
  TextWindow* gui = TextWindow::Get();
  if (!gui || n < 0 || size_t(n) >= gui->actionEvents.size()) return;
  MainEvent& e = gui->actionEvents[size_t(n)].event;
  e.textNum = 0;
  e.text = text;
}

void Cont::ShowNameField(int kind) {
  // The number is cast straight to the enum, so kind has to be one of the NameSelectionType
  // values.
  if (TextWindow* gui = TextWindow::Get()) gui->SelectedName = NameSelectionType(kind);
}

// Looks only in the submenu of the first menu button and matches by message, not by label; entries
// sharing the message all get the colour. color is an index into colors.
void Cont::SetSettingsEntryColor(const std::string& message, int color) {
  TextWindow* gui = TextWindow::Get();
  if (!gui || gui->menuButtons.empty() || color < 0 || size_t(color) >= colors.size()) return;
  for (auto& entry : gui->menuButtons[0].submenu)
    if (entry.message == message) entry.textColor = colors[size_t(color)];
}

}  // namespace quillow

namespace quillow {

// ---------------------------------------------------------------------------------------
// The supporters window

void Cont::GetBoosty() {
  // 1. Once per process. The listeners ask for the controller of the moment: the one that
  // registered them is gone after the next scene load.
  if (BoostyManager::OnDataLoaded.empty()) {
    // Both listener lists are filled together, so testing one of them is enough. The lambdas
    // capture nothing, which lets them outlive this controller.
    BoostyManager::OnDataLoaded.push_back([](const BoostyResponse& response) {
      if (Cont* c = Cont::use()) c->OnBoostyDataLoaded(response);
    });
    BoostyManager::OnLoadError.push_back([](const std::string& error) {
      if (Cont* c = Cont::use()) c->OnBoostyLoadError(error);
    });
  }
  // 2.
  engine::Component* runner = CoroutineRunner::use();
  // The shared runner is preferred because this controller goes away with its scene; it is used
  // only when there is no runner.
  BoostyManager::LoadSubscribersData(runner ? *runner : static_cast<engine::Component&>(*this));
  // 3.
  if (BoostyManager::hasData) ShowBoostyInfo();
}

void Cont::OnBoostyDataLoaded(const BoostyResponse& response) {
  engine::Log::Info("Загружены данные Boosty: " + std::to_string(response.total) + " подписчиков");
  ShowBoostyInfo();
}

// The raw error goes to the log alone, and the player sees a localized text.
void Cont::OnBoostyLoadError(const std::string& error) {
  engine::Log::Error("Ошибка загрузки Boosty: " + error);
  ShowError(Localization::GetText(276));
}

void Cont::ShowBoostyInfo() {
  if (!BoostyManager::hasData || !BoostyManager::lastResponse) return;
  const std::vector<BoostySubscriber>& all = BoostyManager::lastResponse->data;
  // 1.
  engine::Log::Info("BoostyManager.lastResponse.data.Length: " + std::to_string(all.size()));
  // 2.
  std::vector<BoostySubscriber> kept;
  // The limit is exclusive: 899 is left out and 900 is kept. Copies are collected so that the
  // sorting leaves lastResponse in its own order.
  for (const BoostySubscriber& s : all)
    if (s.payments > 899) kept.push_back(s);
  // Largest payment first; the stable sort keeps supporters with equal payments in the order of
  // the response.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const BoostySubscriber& a, const BoostySubscriber& b) { return a.payments > b.payments; });
  // 3-4.
  std::string text = FormatText(Localization::GetText(948), {TextWindow::NewLine}) + TextWindow::NewLine;
  for (size_t i = 0; i < kept.size(); ++i) {
    const std::string line = std::to_string(i + 1) + ". " + kept[i].username;
    // The number in front is the rank after sorting. A payment of 8990 gives a plain line, 8991 a
    // bold gold one.
    text += kept[i].payments > 8990 ? "<color=#FFD700><b>" + line + "</b></color>\n" : line + "\n";
  }
  // 5.
  const int size = int(float(kept.size()) * 0.5f) + 2;
  TextWindow* gui = TextWindow::Get();
  if (gui && size_t(kSupportersEvent) < gui->actionEvents.size()) {
    MainEvent& window = gui->actionEvents[kSupportersEvent].event;
    window.windowSize = size;
    window.autoCalcutaleSize = false;
    // 6. The list becomes the window's body; the window on screen shows it only when it is
    // the supporters window (a list that arrives late never writes over another dialog).
    window.textNum = 0;
    window.text = text;
    // Builds the title as a numbered text or a literal name, because the title in helpText[0] is
    // what tells whether this dialog is on screen.
    const std::string title = window.nameNum != 0 ? Localization::GetText(window.nameNum) : window.name;
    if (gui->helpText[0] == title) {
      gui->windowSize = size;
      gui->helpText[1] = text;
    }
  }
  // 7.
  engine::Log::Info("Boosty: Показано " + std::to_string(kept.size()) + " донатеров с суммой > 899 руб.");
}

// ---------------------------------------------------------------------------------------
// The numbered dialogs and the window, for the rules that fill them (the pets)

MainEvent* Cont::ActionEvent(int n) {
  TextWindow* gui = TextWindow::Get();
  if (!gui || n < 0 || size_t(n) >= gui->actionEvents.size()) return nullptr;
  // The pointer leads into actionEvents itself, so changes reach the stored dialog; it must not be
  // kept across a change in that list's size.
  return &gui->actionEvents[size_t(n)].event;
}

void Cont::SetCurrentAction(const std::string& name, const std::string& about) {
  if (TextWindow* gui = TextWindow::Get()) gui->SetAction(name, about);
}

void Cont::ClearButtonClick() {
  if (TextWindow* gui = TextWindow::Get()) gui->buttonClick = false;
}

void Cont::SetWindowPictures(const std::string& tex, const std::string& left, const std::string& right, int direction) {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  // Picture names and the direction number are turned into textures and a lerp value here, so the
  // rules need no engine types.
  gui->SetTexture(TextureNamed(tex), TextureNamed(left), TextureNamed(right), DirectionLerp(direction));
}

void Cont::SetWindowText(const std::string& body) {
  // Replaces the body on screen at once and leaves the stored dialogs as they are, the reverse of
  // SetEventText.
  if (TextWindow* gui = TextWindow::Get()) gui->helpText[1] = body;
}

}  // namespace quillow

#include "game/ui/Logs.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/controller/GameFlags.h"
#include "game/data/SaveJson.h"
#include "game/online/ServerRequest.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ScreenCentre.h"

namespace quillow {

using engine::Log;

namespace {

std::string Text(int n) { return Localization::GetText(n); }

}  // namespace

Logs::Logs() : errors(5) {}

void Logs::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("slots"); it != fields.end() && it->is_number_integer())
    errors.assign(size_t(std::clamp(it->get<int>(), 0, 100)), Error{});
  editorLog = fields.value("editorLog", editorLog);
  server = fields.value("server", server);
}

void Logs::Awake() { RegisterMessages(); }

void Logs::RegisterMessages() {
  OnMessage("AddComments", [this](const engine::MessageArg&) { AddComments(); });
  OnMessage("OpenDevCom", [this](const engine::MessageArg&) { OpenDevCom(); });
  OnMessage("SendComments", [this](const engine::MessageArg&) { StartCoroutine(SendComments()); });
  OnMessage("OpenReport", [this](const engine::MessageArg&) { OpenReport(); });
  OnMessage("SendReport", [this](const engine::MessageArg&) { StartCoroutine(SendReport()); });
  OnMessage("CloseReport", [this](const engine::MessageArg&) { CloseReport(); });
}

void Logs::OnEnable() {
  subscription_ = Log::Subscribe([this](const engine::LogEntry& entry) { HandleLog(entry); });
  use = this;
}

void Logs::OnDisable() {
  if (subscription_ != 0) Log::Unsubscribe(subscription_);
  subscription_ = 0;
  if (use == this) use = nullptr;
}

// A log line after the object is gone must not reach it.
Logs::~Logs() { OnDisable(); }

void Logs::HandleLog(const engine::LogEntry& entry) {
  // 1. Only unhandled exceptions, each instance reporting once. The game has no editor, so
  // `editorLog` never comes into it.
  if (!entry.exception || entry.stackTrace.empty() || reported) return;
  // 2.
  gameFlags.gameError = true;
  if (!c) c = Cont::use();
  // 3. The same error thrown again takes no second slot.
  if (cError < int(errors.size())) {
    const bool known = std::any_of(errors.begin(), errors.begin() + cError, [&](const Error& e) {
      return e.name == entry.message && e.stack == entry.stackTrace;
    });
    if (!known) errors[size_t(cError++)] = Error{entry.message, entry.stackTrace};
  }
  // 4.
  StartCoroutine(ReportAfterPause());
}

engine::Routine Logs::ReportAfterPause() {
  // Errors thrown together go into one report.
  co_await engine::Seconds(0.3f);
  if (reported) co_return;
  co_await BugReport();
}

engine::Routine Logs::SendReportRequest(std::optional<std::string>* answer) {
  // 2.
  MainError report{engine::Application::version(), engine::Application::platform(), {}};
  for (int i = 0; i < cError; ++i) {
    Error& e = errors[size_t(i)];
    e.name = DeleteCh(e.name);
    e.stack = DeleteCh(e.stack);
    report.errors.push_back(e);
  }
  // 3. The saved record goes with the report; it is never written to the log.
  Cont* cont = Cont::use();
  const std::string save = cont ? Serialize(cont->data) : std::string();
  // 4.
  errorReport = report.ToJson();
  Log::Info(errorReport);
  // 5. The fields go as a form: a long game's save is longer than any address a server
  // takes. Every value is percent-encoded, so a "&" in a message or in the save cannot cut it.
  Localization* loc = Localization::use();
  const std::string base = server.empty() ? ServerRequest::ReportUrl() : server;
  auto request = ServerRequest::Post(
      base + "reg.php", {{"log", errorReport}, {"save", save}, {"l", loc ? loc->saveName : std::string()}});
  co_await request;
  Log::Info(request->text());
  const bool refused = ServerRequest::Failed(*request) || ServerRequest::Is(request->text(), StatusWord::reporterror);
  if (refused)
    answer->reset();
  else
    *answer = request->text();
}

engine::Routine Logs::BugReport() {
  // 1.
  reported = true;
  Log::Info("BugReport");
  // 2-5.
  std::optional<std::string> body;
  co_await SendReportRequest(&body);
  // 6.
  if (!Cont::use()) co_return;
  // 7.
  buttons.assign(2, ChildEvent{});
  buttons[1].nameNum = 92;
  buttons[1].message = "Quit";
  // 8.
  if (!body) {
    ResetBug();
    co_return;
  }
  // 9.
  const ReportAnswer answer = ReportAnswer::Parse(*body);
  if (answer.reportID != 0) reportID = answer.reportID;
  ignorebug = answer.ignorebug;
  // 10.
  if (ignorebug) {
    ResetBug();
    co_return;
  }
  // 11.
  if (answer.devanswer.empty()) {
    buttons[0].nameNum = 0;
    buttons[0].name = Text(300) + " " + Text(305);
    buttons[0].message = "AddComments";
  } else {
    devanswer = answer.devanswer;
    buttons[0].nameNum = 306;
    buttons[0].message = "OpenDevCom";
  }
  // 12.
  GUIManager* gui = GUIManager::use();
  if (!gui || size_t(kReportEvent) >= gui->actionEvents.size()) {
    Log::Error("No report dialog to show report " + std::to_string(reportID));
    co_return;
  }
  gui->actionEvents[kReportEvent].event.Start();
  gui->blockButton = true;
  gui->bigOptionButton = true;
  SetButtons();
}

void Logs::SetButtons() {
  if (GUIManager* gui = GUIManager::use()) {
    gui->SetOption(buttons);
    gui->bigOptionButton = true;
  }
}

void Logs::AddComments() {
  GUIManager* gui = GUIManager::use();
  if (!gui || buttons.size() < 2) return;
  if (!addComments) focusComment_ = true;
  addComments = true;
  gui->SetEventOption(8, false);
  buttons[0].name.clear();
  buttons[0].nameNum = 302;
  buttons[0].message = "SendComments";
  gui->helpText[1] = Text(311) + std::to_string(reportID) + GUIManager::NewLine + Text(304);
  SetButtons();
}

void Logs::OpenDevCom() {
  AddComments();
  GUIManager* gui = GUIManager::use();
  if (!gui || buttons.size() < 2) return;
  gui->helpText[1] =
      Text(311) + std::to_string(reportID) + GUIManager::NewLine + Text(308) + GUIManager::NewLine + devanswer;
  SetButtons();
}

engine::Routine Logs::SendComments() {
  if (comments.size() <= 1 || buttons.size() < 2) co_return;
  const std::string base = server.empty() ? ServerRequest::ReportUrl() : server;
  auto request =
      ServerRequest::Post(base + "addComments.php", {{"id", std::to_string(reportID)}, {"comments", comments}});
  buttons[0].nameNum = 299;
  buttons[0].message.clear();
  SetButtons();
  co_await request;
  const bool sent = !ServerRequest::Failed(*request) && !ServerRequest::Is(request->text(), StatusWord::commentserror);
  buttons[0].nameNum = sent ? 303 : 301;
  // Not delivered: the player may send it again.
  buttons[0].message = sent ? "" : "SendComments";
  SetButtons();
}

bool Logs::DialogShown() const {
  GUIManager* gui = GUIManager::use();
  if (!gui || size_t(kReportEvent) >= gui->actionEvents.size()) return false;
  const MainEvent& dialog = gui->actionEvents[kReportEvent].event;
  return gui->helpText[0] == (dialog.nameNum != 0 ? Text(dialog.nameNum) : dialog.name);
}

void Logs::OpenReport() {
  GUIManager* gui = GUIManager::use();
  if (!gui || size_t(kReportEvent) >= gui->actionEvents.size()) return;
  gui->actionEvents[kReportEvent].event.Start();
  gui->SetEventOption(8, false);
  gui->bigOptionButton = true;
  addComments = true;
  focusComment_ = true;
  buttons.assign(2, ChildEvent{});
  buttons[0].nameNum = 302;
  buttons[0].message = "SendReport";
  buttons[1].nameNum = 2903;
  buttons[1].message = "CloseReport";
  SetButtons();
}

engine::Routine Logs::SendReport() {
  if (comments.size() <= 1 || buttons.size() < 2) co_return;
  // The report is sent once; a comment that did not arrive goes again to the same number.
  if (reportID == 0) {
    buttons[0].nameNum = 299;
    buttons[0].message.clear();
    SetButtons();
    std::optional<std::string> body;
    const int captured = std::exchange(cError, 0);  // the player's report carries no error
    co_await SendReportRequest(&body);
    cError = captured;
    reportID = body ? ReportAnswer::Parse(*body).reportID : 0;
    if (reportID == 0) {
      buttons[0].nameNum = 301;
      buttons[0].message = "SendReport";
      SetButtons();
      co_return;
    }
  }
  co_await SendComments();
}

void Logs::CloseReport() {
  addComments = false;
  if (GUIManager* gui = GUIManager::use()) gui->ResetText();
}

void Logs::ResetBug() {
  Log::Info("ResetBug");
  gameFlags.gameError = false;
  addComments = false;
  ignorebug = false;
}

void Logs::OnGUI() {
  // The field belongs to the report dialog: once the dialog is closed it goes too.
  if (addComments && !DialogShown()) addComments = false;
  if (!addComments) return;
  const float g = GUIManager::guiX;
  GUIManager* gui = GUIManager::use();
  engine::GUIStyle style = gui && gui->skin ? gui->skin->textField : engine::GUISkin{}.textField;
  style.fontSize = std::max(1, int(0.23f * g));
  style.textColor = {0.15f, 0.15f, 0.15f, 1};  // dark on the light field
  // As wide as the text window, on narrow screens a little less than the screen.
  const float w = std::min(float(engine::Screen::width()) * 0.8f, 4.0f * g);
  const float h = 0.5f * g;
  const engine::Rect rect{(float(engine::Screen::width()) - w) / 2, (float(engine::Screen::height()) - h) / 2, w, h};
  Gui().SetNextControlName(kCommentField);
  comments = Gui().TextField(rect, comments, kCommentLength, style);
  // The field takes the keyboard as soon as it appears.
  if (std::exchange(focusComment_, false)) Gui().FocusControl(kCommentField);
}

}  // namespace quillow

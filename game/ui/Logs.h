#pragma once
// The error capture: an unhandled exception stops the saving and the random events (the
// game's `gameError` flag), and a bug report goes to the game server with the errors, their
// stack traces and the saved game. Unless the server says to ignore the error, the report
// dialog follows: the player may add a comment, read the developer's answer, or quit.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "game/events/MainEvent.h"
#include "game/online/ErrorReport.h"

namespace quillow {

class Cont;

class Logs : public engine::Component {
 public:
  // The report dialog (a numbered dialog of the menu manager).
  static constexpr int kReportEvent = 15;
  static constexpr int kCommentLength = 240;

  Logs();
  ~Logs() override;
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnGUI() override;

  // Every line of the log passes here; only unhandled exceptions are captured.
  void HandleLog(const engine::LogEntry& entry);
  // The report dialog's answers.
  void AddComments();
  void OpenDevCom();
  engine::Routine SendComments();
  // The menu's "report a problem": the player's own report, with a comment and the save but
  // without an error; the game goes on as before.
  void OpenReport();
  engine::Routine SendReport();
  void CloseReport();
  // Forgets the error: saving and random events go on. A second report is never sent.
  void ResetBug();

  static inline Logs* use = nullptr;  // the enabled instance

  bool editorLog = false;
  std::vector<Error> errors;  // the capture slots
  int cError = 0;             // slots in use
  Cont* c = nullptr;
  bool reported = false;
  std::string server;  // the report base, ending with "/"
  bool addComments = false;
  std::string comments;
  std::vector<ChildEvent> buttons;
  std::string errorReport;
  int reportID = 0;
  bool ignorebug = false;
  std::string devanswer;

 private:
  void RegisterMessages();
  engine::Routine ReportAfterPause();
  engine::Routine BugReport();
  // Sends the report of the captured errors; the server's answer, or nothing when the
  // report was not delivered or refused.
  engine::Routine SendReportRequest(std::optional<std::string>* answer);
  bool DialogShown() const;
  void SetButtons();

  static constexpr const char* kCommentField = "ReportComment";
  int subscription_ = 0;
  bool focusComment_ = false;  // the comment field is to take the focus when next drawn
};

}  // namespace quillow

#pragma once
// The day's three tasks: drawn from the task table under their conditions, fed by the one
// progress call that game code makes, collected for money (every seventh collected task
// adds a pill as a bonus), skipped or emptied, and announced by the banner that slides in
// from the right. The window and the banner are drawn by the interface.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GuiTypes.h"
#include "engine/Texture.h"
#include "game/tasks/Task.h"
#include "game/tasks/TaskType.h"

namespace quillow {

class Cont;

class DailyTaskManager : public engine::Component {
 public:
  static constexpr int kSlots = 3;
  // Collected tasks that earn the bonus pill.
  static constexpr int kBonusTasks = 7;
  // The narrowest banner of a task with a progress bar, in g.
  static constexpr float kBarBannerWidth = 1.8f;
  static inline DailyTaskManager* use = nullptr;

  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // A task whose type and parameter match collects the value towards its target.
  void GetCallback(TaskType taskType, int param, double value);
  // Fills the first empty slot with a drawn task and announces it.
  void GetNewTask();
  // Rebuilds the active tasks from the saved ones (at start).
  void LoadTasks();
  // Collects slot v when it is complete: its reward is paid and the slot is emptied.
  void GetReward(int v);
  // Empties slot v and draws another task into it.
  void SkipTask(int v);
  // Empties slot v.
  void CloseTask(int v);
  void OpenWindow();
  void CloseWindow();
  // The bonus after seven collected tasks: one pill, and the count starts again. False
  // while fewer are collected.
  bool TakeBonus();
  // The banner for slot i (-1: a new task came).
  void StartNotif(int i);

  // The definitions a slot could be given now: none already active, the money asked for
  // and every condition met.
  std::vector<const Task*> Candidates() const;

  // The slot's progress, and whether its task is done.
  double Value(int slot) const;
  bool IsComplite(int slot) const;
  bool AnyComplite() const;
  // The task's shown text.
  static std::string TaskText(const Task& t);
  // The saved slots, fitted to three.
  std::vector<DataTask>& Slots();

  // Content.
  std::vector<Task> tasks;  // every definition, in id order
  engine::TexturePtr icon;
  std::vector<engine::TexturePtr> bBackgrounds;
  engine::Color dayColor{0.78f, 0.68f, 0.55f, 1};
  engine::Color compliteNofitColor{0.55f, 0.85f, 0.45f, 1};
  float notifWidth = 2.25f;

  // State.
  bool showWindow = false;
  Cont* c = nullptr;
  float notifProgress = 0;
  int cNotif = -1;
  std::array<std::optional<Task>, kSlots> cTasks;
  // The frame of the last progress step (the banner and the bar mark it).
  int progressFrame = -1;

 private:
  void setNewTask(int i);
  bool ConditionTest(const Task& t) const;
  void AddValue(Task& t, double value);

  enum class NotifPhase { Hidden, Rising, Shown, Falling };
  NotifPhase notifPhase_ = NotifPhase::Hidden;
  float notifShown_ = 0;  // seconds the banner has stood fully in
};

}  // namespace quillow

// Reporters outside the game's namespace reach the same manager by its plain name.
using DailyTaskManager = quillow::DailyTaskManager;

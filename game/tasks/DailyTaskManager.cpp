/*
 * Runs three task slots, each held twice: a saved DataTask with number and progress, and in cTasks
 * a copy of the task's definition. LoadTasks rebuilds the copies from the save or draws new ones;
 * it has to run after Configure has numbered the tasks and Awake has found the controller.
 * GetCallback then feeds progress into the saved values, and GetReward, SkipTask and CloseTask
 * empty a slot in both places. New draws and progress start a banner through StartNotif, and
 * Update slides it in, holds it and slides it out.
 */
#include "game/tasks/DailyTaskManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/data/ContentReaders.h"
#include "game/data/ContentRecords.h"
#include "game/text/Localization.h"

namespace quillow {

using engine::Log;

namespace {

// Letters, not bytes: the banner is as wide as its text reads.
size_t Letters(const std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte Cyrillic letter
  // counts once.
  return size_t(
      std::count_if(s.begin(), s.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

}  // namespace

void DailyTaskManager::Configure(const nlohmann::json& fields) {
  // Saved slots refer to tasks by their place in this list, so reordering it makes a save point at
  // different tasks.
  ReadField(fields, "tasks", tasks);
  // A task's number is its place in the list.
  for (size_t i = 0; i < tasks.size(); ++i) tasks[i].id = int(i) + 1;
  icon = ReadTexture(fields, "icon");
  if (auto it = fields.find("bBackgrounds"); it != fields.end() && it->is_array())
    for (const auto& name : *it)
      bBackgrounds.push_back(name.is_string() ? TextureNamed(name.get<std::string>()) : nullptr);
  ReadColor(fields, "dayColor", dayColor);
  ReadColor(fields, "compliteNofitColor", compliteNofitColor);
  ReadField(fields, "notifWidth", notifWidth);
}

void DailyTaskManager::Awake() {
  use = this;
  c = gameObject()->GetComponent<Cont>();
  if (!c) c = Cont::use();
  OnMessage("OpenTasks", [this](const engine::MessageArg&) { OpenWindow(); });
  OnMessage("GetReward", [this](const engine::MessageArg& a) { GetReward(a.AsInt()); });
  OnMessage("SkipTask", [this](const engine::MessageArg& a) { SkipTask(a.AsInt()); });
  OnMessage("CloseTask", [this](const engine::MessageArg& a) { CloseTask(a.AsInt()); });
}

void DailyTaskManager::OnDestroy() {
  // Another manager may have taken over `use` in its Awake; that one must not be cleared.
  if (use == this) use = nullptr;
}

// Reads c unchecked, so c must be set. A list of the wrong length keeps its first entries and is
// cut or padded to three.
std::vector<DataTask>& DailyTaskManager::Slots() {
  Array<DataTask>& saved = c->data.tasks;
  if (!saved) saved.emplace();
  if (saved->size() != size_t(kSlots)) saved->resize(kSlots);
  return *saved;
}

std::string DailyTaskManager::TaskText(const Task& t) {
  return t.nameNum != 0 ? Localization::GetText(t.nameNum) : t.name;
}

// ---------------------------------------------------------------------------------------
// Drawing tasks

bool DailyTaskManager::ConditionTest(const Task& t) const {
  for (const auto& active : cTasks)
    if (active && active->id == t.id) return false;
  if (t.minMoney > 0 && c->data.money < t.minMoney) return false;
  return std::all_of(t.condition.begin(), t.condition.end(), [this](const Condition& k) { return k.Holds(c->data); });
}

std::vector<const Task*> DailyTaskManager::Candidates() const {
  std::vector<const Task*> candidates;
  for (const Task& t : tasks)
    if (ConditionTest(t)) candidates.push_back(&t);
  return candidates;
}

void DailyTaskManager::setNewTask(int i) {
  // 1. The candidates.
  const std::vector<const Task*> candidates = Candidates();
  // 2. One of them, evenly; without any the slot stays as it is.
  if (candidates.empty()) return;
  const Task& chosen = *candidates[size_t(engine::Engine::Get().random().Range(0, int(candidates.size())))];
  // A copy, so the slot number and time set below do not touch the table. The saved value is not
  // reset here: the slot must arrive with 0, as CloseTask leaves it.
  cTasks[size_t(i)] = chosen;
  cTasks[size_t(i)]->dataNum = i;
  cTasks[size_t(i)]->timeUpdated = -1;
  Slots()[size_t(i)].num = chosen.id;
}

void DailyTaskManager::GetNewTask() {
  if (!c) return;
  std::vector<DataTask>& slots = Slots();
  for (int i = 0; i < kSlots; ++i) {
    if (slots[size_t(i)].num != 0) continue;
    setNewTask(i);
    StartNotif(-1);
    return;
  }
}

void DailyTaskManager::LoadTasks() {
  if (!c) return;
  cTasks = {};
  // Looked at directly, because Slots() would create or resize the list and hide that the save has
  // no fitting one.
  Array<DataTask>& saved = c->data.tasks;
  if (saved && saved->size() == size_t(kSlots)) {
    for (int i = 0; i < kSlots; ++i) {
      DataTask& slot = (*saved)[size_t(i)];
      if (slot.num <= 0) continue;
      // A task the table no longer has leaves its slot empty rather than pointing nowhere.
      if (size_t(slot.num) > tasks.size()) {
        Log::Warning("Daily tasks: slot " + std::to_string(i) + " holds task " + std::to_string(slot.num) +
                     ", which the task table does not have; the slot is emptied");
        slot = DataTask{};
        continue;
      }
      // Numbers start at 1, so saved number 3 takes tasks[2].
      cTasks[size_t(i)] = tasks[size_t(slot.num - 1)];
      cTasks[size_t(i)]->dataNum = i;
    }
    return;
  }
  Log::Info("Daily tasks: the saved list has " + std::to_string(saved ? saved->size() : 0) +
            " entries; three tasks are drawn");
  saved = std::vector<DataTask>(kSlots);
  // Each draw sees the earlier ones in cTasks, so ConditionTest keeps the three different; with
  // too few candidates a slot stays empty.
  for (int i = 0; i < kSlots; ++i) setNewTask(i);
  StartNotif(-1);
}

// ---------------------------------------------------------------------------------------
// Progress

void DailyTaskManager::GetCallback(TaskType taskType, int param, double value) {
  if (!c) return;
  for (auto& active : cTasks) {
    if (!active || active->name.empty() || active->type != taskType || active->param != param) continue;
    if (IsComplite(active->dataNum)) continue;
    AddValue(*active, value);
  }
}

// Starts a banner at each step for notifUpdate tasks, otherwise only at the target. A slot already
// there returns first, so completion is announced once.
void DailyTaskManager::AddValue(Task& t, double value) {
  DataTask& slot = Slots()[size_t(t.dataNum)];
  // 1.
  if (slot.value == t.targetValue) return;
  // 2. Counted in single precision, between nothing and the target.
  const float target = float(t.targetValue);
  // With 4 saved and a target of 5, a report of 3 gives 5; a negative value lowers the progress,
  // but not below 0.
  slot.value = std::clamp(float(slot.value) + float(value), 0.0f, target);
  // 3.
  t.timeUpdated = engine::Time::timeSinceLevelLoad();
  progressFrame = engine::Time::frameCount();
  // 4.
  if (t.notifUpdate || slot.value >= t.targetValue) StartNotif(t.dataNum);
}

double DailyTaskManager::Value(int slot) const {
  if (!c || !c->data.tasks || slot < 0 || size_t(slot) >= c->data.tasks->size()) return 0;
  return (*c->data.tasks)[size_t(slot)].value;
}

bool DailyTaskManager::IsComplite(int slot) const {
  if (!c || !c->data.tasks || slot < 0 || slot >= kSlots || !cTasks[size_t(slot)]) return false;
  return cTasks[size_t(slot)]->IsComplite(*c->data.tasks);
}

bool DailyTaskManager::AnyComplite() const {
  for (int i = 0; i < kSlots; ++i)
    if (IsComplite(i)) return true;
  return false;
}

// ---------------------------------------------------------------------------------------
// Collecting, skipping, emptying

void DailyTaskManager::GetReward(int v) {
  // This also rules out a missing controller, a slot number out of range and an empty slot, so the
  // lines below can use c and the task unchecked.
  if (!IsComplite(v)) return;
  c->Purchase(-cTasks[size_t(v)]->reward);
  c->data.compliteTasks += 1;
  // Must follow the payment, because it drops the task whose reward is read there.
  CloseTask(v);
  Log::Info("Daily task collected in slot " + std::to_string(v));
  c->StartCoroutine(c->Sync(0));
}

void DailyTaskManager::SkipTask(int v) {
  if (!c || v < 0 || v >= kSlots) return;
  // The slot has to be emptied first: GetNewTask fills only slots with num 0, and ConditionTest
  // refuses tasks still active.
  CloseTask(v);
  GetNewTask();
}

void DailyTaskManager::CloseTask(int v) {
  if (!c || v < 0 || v >= kSlots) return;
  DataTask& slot = Slots()[size_t(v)];
  slot.num = 0;
  slot.value = 0;
  cTasks[size_t(v)].reset();
}

bool DailyTaskManager::TakeBonus() {
  if (!c || c->data.compliteTasks < kBonusTasks) return false;
  c->data.compliteTasks = 0;
  c->data.nootrop += 1;
  Log::Info("Daily tasks: the bonus pill after seven tasks");
  c->StartCoroutine(c->Sync(0));
  return true;
}

// ---------------------------------------------------------------------------------------
// The window and the banner

void DailyTaskManager::OpenWindow() { showWindow = true; }

void DailyTaskManager::CloseWindow() { showWindow = false; }

void DailyTaskManager::StartNotif(int i) {
  cNotif = i;
  if (i < 0 || i >= kSlots || !cTasks[size_t(i)]) {
    notifWidth = float(Letters(Localization::GetText(532))) * 0.07f + 0.3f;
  } else {
    const Task& t = *cTasks[size_t(i)];
    // Ten letters give 0.7 + 0.7 = 1.4 for a target of 1; with a larger target 0.7 + 0.3 = 1.0 is
    // raised to 1.8 below.
    notifWidth = float(Letters(TaskText(t))) * 0.07f + (t.targetValue > 1 ? 0.3f : 0.7f);
    // A short text still leaves room for the progress bar and its picture under it.
    if (t.targetValue > 1) notifWidth = std::max(notifWidth, kBarBannerWidth);
  }
  // The running position is kept: a new banner takes over where the last one stands.
  notifPhase_ = NotifPhase::Rising;
  notifShown_ = 0;
}

void DailyTaskManager::Update() {
  const float dt = engine::Time::deltaTime();
  switch (notifPhase_) {
    case NotifPhase::Hidden:
      break;
    case NotifPhase::Rising:
      // At two units a second the banner takes half a second in, stands for two seconds and takes
      // half a second out.
      notifProgress = std::min(1.0f, notifProgress + 2 * dt);
      if (notifProgress >= 1) notifPhase_ = NotifPhase::Shown;
      break;
    case NotifPhase::Shown:
      notifShown_ += dt;
      if (notifShown_ >= 2) notifPhase_ = NotifPhase::Falling;
      break;
    case NotifPhase::Falling:
      notifProgress = std::max(0.0f, notifProgress - 2 * dt);
      if (notifProgress <= 0) notifPhase_ = NotifPhase::Hidden;
      break;
  }
}

}  // namespace quillow

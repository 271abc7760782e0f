/*
 * Draws the daily tasks and passes presses on to DailyTaskManager, which holds the tasks, their
 * progress and the wish to show the window. Each OnGUI first brings the menu manager's window flag
 * and that wish into agreement, then draws either the icon and banner or the window. GUIManager
 * grows the window, and the contents wait until it is open. All parts share one drawing colour, so
 * a method that tints something puts colors[0] back when it is done. The three components used
 * must sit on the same game object, as Awake looks for them there.
 */
#include "game/ui/TaskWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/data/GuiPictures.h"
#include "game/events/MainEvent.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"
#include "game/text/TextNumber.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ScreenCentre.h"

namespace quillow {

using engine::Color;
using engine::Rect;

namespace {

// Halves round away from zero, so 2.5 gives "3". The cast to an integer drops the decimals that
// to_string would print for a double.
std::string WholeNumber(double v) {
  const double r = std::round(v);
  return std::to_string(static_cast<long long>(r));
}

}  // namespace

// A component that is missing leaves its pointer null, and OnGUI then draws nothing at all.
void TaskWindow::Awake() {
  gui_ = gameObject()->GetComponent<GUIManager>();
  tasks_ = gameObject()->GetComponent<DailyTaskManager>();
  c_ = gameObject()->GetComponent<Cont>();
}

bool TaskWindow::Night() const { return c_ && c_->cTime == DayStat::Night; }

// Compares three flags: the wish (showWindow), the menu manager's flag (dailyTasksOpen) and the
// state of the last call (open_). The opening case must be tested first: at that moment
// dailyTasksOpen is still false, and the second case would take that for a back action and close
// the window again.
void TaskWindow::FollowWindowState() {
  if (tasks_->showWindow && !open_) {
    // The window grows from nothing each time it opens.
    gui_->ResetWindowSize();
    gui_->dailyTasksOpen = true;
  } else if (tasks_->showWindow && !gui_->dailyTasksOpen) {
    // The back action closed it.
    tasks_->CloseWindow();
  } else if (!tasks_->showWindow && open_) {
    gui_->dailyTasksOpen = false;
    gui_->ResetWindowSize();
  }
  // Read after the branches, since CloseWindow may have just changed the wish.
  open_ = tasks_->showWindow;
}

// The window state is followed even while a text is shown, though the window itself is not drawn
// then and the icon and banner take its place.
void TaskWindow::OnGUI() {
  if (!tasks_ || !gui_ || !c_ || !c_->loaded) return;
  FollowWindowState();
  const bool textShown = !gui_->helpText[0].empty();
  if (!tasks_->showWindow || textShown) DrawIconAndBanner();
  if (tasks_->showWindow && !textShown) DrawWindow();
}

// ---------------------------------------------------------------------------------------
// The icon and the banner

void TaskWindow::DrawIconAndBanner() {
  const float g = GUIManager::guiX;
  const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
  const float s = gui_->GetSafeArea();
  // At night, with the night buttons or the lower menu shown, the icon moves up by half a unit to
  // stay clear of them. The banner gets the same y and moves along.
  const float k = Night() && (gui_->nightButtons || gui_->downMenu) ? 1.15f : 0.65f;
  const float y = H - g * k - s;
  if (gui_->guiStat) {
    const float p = tasks_->notifProgress;
    // The icon fades out over the first quarter of the banner's way in: progress 0 gives 1, 0.1
    // gives 0.6, and from 0.25 on it is 0.
    const float f = p <= 0.25f ? 1 - 4 * p : 0;
    Color back = tasks_->AnyComplite() ? tasks_->compliteNofitColor : Color{1, 1, 1, 1};
    back.a = 0.6f * f;
    Gui().color = back;
    const Rect square{W - 0.6f * g, y, 0.5f * g, 0.5f * g};
    if (gui_->guiTex.size() > kTaskCircle) Gui().DrawTexture(square, gui_->guiTex[kTaskCircle]);
    Gui().color = {1, 1, 1, f};
    // A fully faded icon is not drawn as a button, so an invisible one cannot be pressed.
    if (tasks_->icon && f > 0 && Gui().Button(square, tasks_->icon, gui_->skinTr->button)) {
      gui_->ButtonClick();
      tasks_->OpenWindow();
    }
    Gui().color = gui_->colors[0];
  }
  // Outside the guiStat test on purpose of order: the banner depends on its progress alone, and is
  // drawn over the fading icon.
  if (tasks_->notifProgress > 0) DrawBanner(y);
}

void TaskWindow::DrawBanner(float y) {
  const float g = GUIManager::guiX;
  const float W = float(engine::Screen::width());
  const float w = tasks_->notifWidth;
  // This is the banner's right edge. At progress 0 it lies a full width beyond the screen, at 0.5
  // half a width, and at 1 exactly on the screen's edge.
  const float x = W - g * (tasks_->notifProgress - 1) * w;
  const int slot = tasks_->cNotif;
  // A slot number out of range and an empty slot both give null, and the banner then shows one
  // general text without bar or picture.
  const Task* task = slot >= 0 && slot < DailyTaskManager::kSlots && tasks_->cTasks[size_t(slot)]
                         ? &*tasks_->cTasks[size_t(slot)]
                         : nullptr;
  Color window = task && tasks_->IsComplite(slot) ? tasks_->compliteNofitColor : gui_->colors[0];
  window.a = Night() ? 0.35f : 0.5f;
  Gui().color = window;
  const Rect banner{x - w * g, y - 0.1f * g, w * g, 0.75f * g};
  if (gui_->guiTex.size() > kTaskBanner) Gui().DrawTexture(banner, gui_->guiTex[kTaskBanner]);
  Gui().color = gui_->colors[0];
  engine::GUIStyle label = gui_->TextStyle;
  label.alignment = engine::TextAnchor::MiddleLeft;
  label.wordWrap = false;
  label.fontSize = int(gui_->fontCoof * 20 * g / 100);
  if (!task) {
    Gui().Label({banner.x + 0.15f * g, banner.y, banner.width - 0.2f * g, banner.height}, T(532), label);
    return;
  }
  const double value = tasks_->Value(slot);
  // Only a target above 1 has steps worth a bar. The text takes the upper 0.4g and the bar starts
  // at 0.42g, so both fit into the height of 0.75g.
  if (task->targetValue > 1) {
    // The text above, the bar under it.
    Gui().Label({banner.x + 0.15f * g, banner.y + 0.02f * g, banner.width - 0.2f * g, 0.4f * g},
                DailyTaskManager::TaskText(*task), label);
    ProgressBar(*task, value, {banner.x + 0.6f * g, banner.y + 0.42f * g});
  } else {
    // The label is 0.8g narrower than the banner, which leaves the right end free for the picture.
    Gui().Label({banner.x + 0.15f * g, banner.y, banner.width - 0.8f * g, banner.height},
                DailyTaskManager::TaskText(*task), label);
    if (task->icon)
      Gui().DrawTexture({banner.x + banner.width - 0.6f * g, banner.y + 0.1f * g, 0.55f * g, 0.55f * g}, task->icon);
  }
}

// ---------------------------------------------------------------------------------------
// The window

void TaskWindow::DrawWindow() {
  // 1. The window grows first; then its contents and the back arrow.
  const float top = gui_->RenderCenterWindow(8, T(531));
  if (!gui_->WindowOpened()) return;
  gui_->BackButton(top);
  DrawBonusStrip(top);
  DrawTasks(top);
  Gui().color = gui_->colors[0];
}

void TaskWindow::DrawBonusStrip(float top) {
  const float g = GUIManager::guiX;
  const float left = HalfW() - 1.75f * g;
  const int done = c_->data.compliteTasks;
  // With seven tasks for the bonus, six done is not enough and seven is.
  const bool bonus = done > DailyTaskManager::kBonusTasks - 1;
  // 2. The strip, tinted in the day.
  Color strip = Night() ? Color{1, 1, 1, 1} : tasks_->dayColor;
  strip.a = Night() ? 0.8f : 0.4f;
  Gui().color = strip;
  if (gui_->guiTex.size() > kTaskStrip) Gui().DrawTexture({left, top, 3.5f * g, 1.5f * g}, gui_->guiTex[kTaskStrip]);
  engine::GUIStyle number = gui_->TextStyle;
  number.alignment = engine::TextAnchor::MiddleCenter;
  number.wordWrap = false;
  number.fontSize = int(gui_->fontCoof * 25 * g / 100);
  // Circles 1 to 6: full for the collected tasks.
  for (int i = 0; i < DailyTaskManager::kBonusTasks - 1; ++i) {
    // Neighbours are only 0.35g apart but 0.5g wide, so they alternate between an upper and a
    // lower row; within a row the distance is 0.7g and they do not overlap.
    const Rect circle{left + (float(i) + 1.25f) * 0.35f * g, top + (i % 2 == 1 ? 0.25f : 0.75f) * g, 0.5f * g,
                      0.5f * g};
    // With three tasks done, circles 1 to 3 are full and the rest half faded. Once the bonus is
    // ready all six step back to 0.1 and the seventh stands out.
    const float a = bonus ? 0.1f : (i < done ? 1.0f : 0.5f);
    Gui().color = {1, 1, 1, a};
    if (gui_->guiTex.size() > kTaskCircle) Gui().DrawTexture(circle, gui_->guiTex[kTaskCircle]);
    Gui().Label(circle, std::to_string(i + 1), number);
  }
  // The seventh: the pill of the bonus.
  const int i = DailyTaskManager::kBonusTasks - 1;
  // Same place as the formula above would give, grown by 0.05g on each side, so the larger circle
  // stays centred in the series.
  const Rect seventh{left + (float(i) + 1.25f) * 0.35f * g - 0.05f * g, top + 0.75f * g - 0.05f * g, 0.6f * g,
                     0.6f * g};
  Gui().color = {1, 1, 1, bonus ? 1.0f : 0.5f};
  if (gui_->guiTex.size() > kTaskCircle) Gui().DrawTexture(seventh, gui_->guiTex[kTaskCircle]);
  if (bonus) {
    engine::GUIStyle lead = number;
    lead.alignment = engine::TextAnchor::MiddleRight;
    Gui().Label({left + 0.05f * g, seventh.y, seventh.x - left - 0.1f * g, seventh.height}, T(536) + " \u21D2 ", lead);
  }
  // The pill is drawn in any case, and bonus is tested only after the button, so a press before
  // the bonus is ready has no effect.
  if (gui_->guiTex.size() > kPill &&
      Gui().Button({seventh.x + 0.1f * g, seventh.y + 0.05f * g, 0.4f * g, 0.4f * g}, gui_->guiTex[kPill],
                   gui_->skinTr->button) &&
      bonus) {
    gui_->ButtonClick();
    tasks_->TakeBonus();
  }
  Gui().Label({seventh.x, seventh.y + 0.35f * g, seventh.width, 0.3f * g}, "+ 1", number);
  Gui().color = gui_->colors[0];
}

// Each slot is drawn in one of three ways: empty, finished with its reward to collect, or running
// with its progress and a way to skip it.
void TaskWindow::DrawTasks(float top) {
  const float g = GUIManager::guiX;
  // 3. The panel and its heading.
  gui_->RenderWindow({HalfW() - 1.75f * g, top + 1.5f * g, 3.5f * g, 3.5f * g}, Night() ? 0.8f : 0.6f, T(535));
  engine::GUIStyle button = gui_->skin ? gui_->skin->button : engine::GUIStyle{};
  button.fontSize = int(g * gui_->fontCoof * 21 / 100);
  for (int n = 0; n < DailyTaskManager::kSlots; ++n) {
    // The rows are 0.9g apart and 0.8g high: the first starts at top + 2.025g, and the third ends
    // at top + 4.625g, inside the panel, which ends at top + 5g.
    const Rect r{HalfW() - 1.55f * g, top + (float(n) + 2.25f) * 0.9f * g, 3.1f * g, 0.8f * g};
    const auto& task = tasks_->cTasks[size_t(n)];
    if (!task) {
      // Nothing to do here until tomorrow.
      Gui().color = {1, 1, 1, 0.5f};
      // The button is there only for its look; its result is ignored.
      Gui().Button(r, T(534), button);
      Gui().color = gui_->colors[0];
      continue;
    }
    if (tasks_->IsComplite(n)) {
      if (Gui().Button(r, T(533), button)) {
        gui_->ButtonClick();
        tasks_->GetReward(n);
        // The task variable refers into the manager's own slot, which GetReward may change, so
        // nothing below reads it after the reward is taken.
        continue;
      }
      RenderReward(HalfW(), r.y + 0.5f * g, task->reward);
      continue;
    }
    const double value = tasks_->Value(n);
    const bool bar = task->targetValue > 1;
    engine::GUIStyle running = button;
    running.alignment = engine::TextAnchor::UpperCenter;
    // A task with its picture on the left keeps its title to the right of it, and clear of the cross.
    if (!bar && task->icon) {
      // The picture ends 0.825g from the row's left side, and the cross is 0.3g wide on the right.
      running.padding.left = int(0.85f * g);
      running.padding.right = int(0.3f * g);
    }
    // The button spans the whole row and is drawn first, so the bar, picture, cross and reward lie
    // on top of it.
    if (Gui().Button(r, DailyTaskManager::TaskText(*task), running)) {
      gui_->ButtonClick();
      ShowTaskInfo(n);
    }
    if (bar)
      ProgressBar(*task, value, {r.x + 0.575f * g, r.y + 0.4f * g});
    else if (task->icon) {
      const Rect picture{r.x + 0.225f * g, r.y + 0.1f * g, 0.6f * g, 0.6f * g};
      if (tasks_->bBackgrounds.size() > 2 && tasks_->bBackgrounds[2])
        Gui().DrawTexture(picture, tasks_->bBackgrounds[2]);
      Gui().DrawTexture(picture, task->icon);
    }
    // The cross in the corner: a press on the task offers to skip it.
    engine::GUIStyle cross = button;
    cross.background = nullptr;
    Gui().color = {1, 1, 1, 0.5f};
    Gui().Label({r.x + r.width - 0.3f * g, r.y, 0.3f * g, 0.3f * g}, "X", cross);
    Gui().color = gui_->colors[0];
    // The bar ends at HalfW() + 0.125g. Moved by 0.75g, the reward's picture starts at HalfW() +
    // 0.3g and stays clear of it.
    RenderReward(HalfW() + (bar ? 0.75f : 0.0f) * g, r.y + 0.4f * g, task->reward);
  }
}

// Up to a target of 10 the rest is written as a count: target 5 with value 2 leaves 3. Above 10 it
// goes through TextTimer, so target 120 with value 30 passes 90. A target of 1 adds no second
// line, and progress beyond the target leaves 0, not a negative rest.
std::string TaskWindow::TaskInfoText(const Task& t, double value) {
  std::string body = T(537) + ":" + Localization::Space() + "\"" + DailyTaskManager::TaskText(t) + "\"" + "\n";
  if (t.targetValue > 1) {
    const double left = std::max(0.0, t.targetValue - value);
    std::string amount;
    if (t.targetValue > 10) {
      Localization* loc = Localization::use();
      amount = loc ? loc->TextTimer(float(left), true, true) : WholeNumber(left);
    } else {
      amount = WholeNumber(left) + Localization::Space() + T(509);
    }
    body += T(17) + Localization::Space() + amount;
  }
  return body;
}

void TaskWindow::ShowTaskInfo(int slot) {
  const auto& task = tasks_->cTasks[size_t(slot)];
  if (!task) return;
  // The message is set up first, and its answer is attached to it afterwards.
  c_->ShowMessage(T(531), TaskInfoText(*task, tasks_->Value(slot)));
  // An advert skips the task (the reward of kind 26 + slot).
  ChildEvent skip = c_->MessageAnswer(T(gui_->SkipPointsVsAdTextMapper(538)), 0, "ShowAd", 26 + slot);
  // The answer carries the slot in its number, so slot 2 sends 28. The numbers from 26 on, one for
  // each slot, have to stay reserved for this.
  c_->SetMessageAnswers({skip}, true, 6, true);
}

// Needs a target above 0, as the clamp and the divisions rely on it. Both callers draw a bar only
// for targets above 1, and leave room on the left of pos for the task's icon.
void TaskWindow::ProgressBar(const Task& t, double value, glm::vec2 pos) {
  const float g = GUIManager::guiX;
  const float target = float(t.targetValue);
  // Progress beyond the target fills the bar and no more: 12 of 10 is drawn as 10.
  const float v = std::clamp(float(value), 0.0f, target);
  // 4. The whole bar under the part done, yellow to green.
  if (!gui_->guiTex.empty()) {
    Gui().color = {0.5f, 1, 0, 0.5f * 0.5f};
    Gui().DrawTexture({pos.x, pos.y, 1.1f * g, 0.3f * g}, gui_->guiTex[kNeedBar]);
  }
  // Red falls from 1 to 0 as the part done grows while green stays at 1; halfway the colour is
  // {0.5, 1, 0}.
  gui_->ColorBar(v, target, pos, 1, [](float done, float m) { return Color{1 - done / m, 1, 0, 1}; });
  // The arrow marks the end of the filled part, and only in a frame in which progress was made. At
  // 5 of 10 that end is 0.55g along the bar, and taking off half the arrow's width centres it
  // there.
  if (tasks_->progressFrame == engine::Time::frameCount() && gui_->guiTex.size() > kArrowForward)
    Gui().DrawTexture({pos.x + 1.1f * g * v / target - 0.175f * g, pos.y - 0.025f * g, 0.35f * g, 0.35f * g},
                      gui_->guiTex[kArrowForward]);
  if (t.icon) Gui().DrawTexture({pos.x - 0.4f * g, pos.y - 0.1f * g, 0.45f * g, 0.45f * g}, t.icon);
  Gui().color = gui_->colors[0];
}

// x is the middle of the money picture and y its top.
void TaskWindow::RenderReward(float x, float y, int reward) {
  const float g = GUIManager::guiX;
  // 5. A counter without window and without event: the amount over the left of the money picture.
  const Rect icon{x - 0.45f * g, y, 0.9f * g, 0.5f * g};
  gui_->RenderCurrency({0, 0, 0, 0}, icon, 0, kMoney, {icon.x + 0.06f * g, icon.y + 0.07f * g, 0.6f * g, 0.4f * g},
                       std::to_string(reward) + Localization::Space() + Localization::CurrencySymbol(), {1, 1, 1, 1});
}

}  // namespace quillow

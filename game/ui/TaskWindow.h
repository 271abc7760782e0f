#pragma once
// The daily tasks on screen: the small icon at the bottom right of the room screen that
// opens the task window, the banner that slides in from the right edge when a task comes or
// moves on, and the window itself with the bonus strip and the three tasks.
#include <string>

#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace quillow {

class Cont;
class DailyTaskManager;
class GUIManager;
struct Task;

class TaskWindow : public engine::Component {
 public:
  void Awake() override;
  void OnGUI() override;

  // The body of the text window a running task opens (what it asks and what is left).
  static std::string TaskInfoText(const Task& t, double value);

 private:
  // The menu manager's window flag follows the task window (the back action closes it).
  void FollowWindowState();
  void DrawIconAndBanner();
  void DrawBanner(float y);
  void DrawWindow();
  void DrawBonusStrip(float top);
  void DrawTasks(float top);
  void ShowTaskInfo(int slot);
  void ProgressBar(const Task& t, double value, glm::vec2 pos);
  void RenderReward(float x, float y, int reward);
  bool Night() const;

  DailyTaskManager* tasks_ = nullptr;
  GUIManager* gui_ = nullptr;
  Cont* c_ = nullptr;
  bool open_ = false;  // the window was open in the last frame
};

}  // namespace quillow

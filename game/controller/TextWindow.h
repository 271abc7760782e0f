#pragma once
// The text window as the game's rules see it: the title, text and answers it shows, the
// numbered dialogs and the tutorial it runs, the current action's box, and the few flags
// of the room screen the rules read or set. The interface's menu manager is the one that
// draws it; it registers at start, and without it (the rules alone) Get() finds none.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Gui.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "game/events/MainEvent.h"
#include "game/events/PlayerAction.h"
#include "game/online/NameSelectionType.h"

namespace quillow {

using DisplayText = std::function<void()>;

enum class DirectionLerp { Force = 0, Left = 1, Right = 2 };

class TextWindow {
 public:
  virtual ~TextWindow() = default;

  // The window of the loaded scene, or none.
  static TextWindow* Get() { return find_ ? find_() : nullptr; }
  static void Register(TextWindow* (*find)()) { find_ = find; }

  // The text window.
  virtual void SetText(const std::string& title, const std::string& body) = 0;
  virtual void SetText(int title, int body) = 0;
  virtual void SetTextInOrder(DisplayText text) = 0;
  virtual void ResetText() = 0;
  virtual void ForceResetText() = 0;
  virtual engine::Routine ResetText(bool wait) = 0;
  virtual void Error(const std::string& message) = 0;
  virtual void Error(int message) = 0;
  virtual void NotInTheGameYet(const std::string& message) = 0;
  virtual void Dialog(const std::string& title, const std::string& body, const std::string& yesFunc, int funcNum,
                      const std::string& noFunc = "ResetText") = 0;
  virtual void SetOption(const std::vector<ChildEvent>* option) = 0;
  virtual void SetOption(std::vector<ChildEvent> option) = 0;
  virtual void SetEventOption(int winSize, bool bButton) = 0;
  virtual ChildEvent CreateButton(const std::string& label, int labelNum, const std::string& message,
                                  int messageNum) = 0;
  virtual int GetWindowSizeFromText(const std::string& text, int buttonsCount = 1) = 0;
  virtual std::string UseNootropText(const std::string& v) = 0;
  virtual int SkipPointsVsAdTextMapper(int textNum) const = 0;
  virtual void CreateSpeedButtons() = 0;

  // The main menu.
  virtual void ResetMenu() = 0;
  virtual void OpenMenu() = 0;

  // The current action's box.
  virtual void SetAction(int nameNum, int aboutNum) = 0;
  virtual void SetAction(const std::string& name, const std::string& about) = 0;

  // The window's picture and the picture strip.
  virtual void SetTexture(engine::TexturePtr tex, float side, float texSizeX = 1) = 0;
  virtual void SetTexture(engine::TexturePtr tex, engine::TexturePtr left, engine::TexturePtr right,
                          DirectionLerp lerpType) = 0;

  // The status display fades in or out; a button press keeps the tap from reaching the room.
  virtual engine::Routine GUIStat(bool v) = 0;
  virtual void ButtonClick() = 0;
  virtual float GetSafeArea() const = 0;
  // The window's fonts follow the current language's font and size.
  virtual void ResetFont() = 0;
  // Runs a routine of the window's (stopped with it).
  virtual engine::RoutineId StartCoroutine(engine::Routine routine) = 0;

  // Content.
  std::vector<MenuAction> menuButtons;  // the main menu
  std::vector<ActionEvents> actionEvents;
  std::vector<MainEvent> tutorial;
  std::vector<ChildEvent> defaultOption;
  std::vector<engine::TexturePtr> guiTex;

  // State.
  std::array<std::string, 3> helpText;  // title, text, the item's name
  int windowSize = 4;
  bool bigOptionButton = false;
  bool blockButton = false;
  bool backButton = false;
  bool guiStat = true;
  bool menu = false;
  bool shop = false;
  bool buttonClick = false;
  // The need bars are shown (faded in and out by GUIStat).
  bool barStat = false;
  // Set by the daily tasks and the platform overlay when they are built.
  bool dailyTasksOpen = false;
  bool platformOverlay = false;
  int submenu = -1;
  int tutorialNum = -1;
  NameSelectionType SelectedName = NameSelectionType::None;
  std::string CurrentActionName;
  std::string CurrentActionAbout;
  float plusRub = 0;
  float knockPingPong = 0;
  // The colours of menu texts: normal, good, bad.
  std::array<engine::Color, 3> colors{engine::Color{1, 1, 1, 1}, engine::Color{0, 1, 0, 1},
                                      engine::Color{1, 0.38f, 0.38f, 1}};

  // The interface's unit of length (a share of the screen's shorter side).
  static inline float guiX = 0;
  static inline const std::string NewLine = "\n";

 private:
  static inline TextWindow* (*find_)() = nullptr;
};

}  // namespace quillow

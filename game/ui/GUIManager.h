#pragma once
// The menu and dialog manager: the main menu, the text window with its answers, the queue
// of texts waiting for the window, the numbered dialogs, the tutorial, and the fixed
// elements of the room screen. Everything is drawn again every frame from this state.
#include <array>
#include <functional>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Gui.h"
#include "engine/GuiStyle.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/Texture.h"
#include "game/controller/TextWindow.h"
#include "game/events/MainEvent.h"
#include "game/events/PlayerAction.h"
#include "game/events/ScrollController.h"
#include "game/online/AccountFields.h"
#include "game/online/NameSelectionType.h"

namespace quillow {

class Cont;

class GUIManager : public engine::Singleton<GUIManager>, public TextWindow {
 public:
  GUIManager();

  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;
  void OnGUI() override;
  void OnDisable() override;
  engine::RoutineId StartCoroutine(engine::Routine routine) override {
    return Component::StartCoroutine(std::move(routine));
  }

  // The text window.
  void SetText(const std::string& title, const std::string& body) override;
  void SetText(int title, int body) override;
  void SetTextInOrder(DisplayText text) override;
  void ResetText() override;
  void ForceResetText() override;
  engine::Routine ResetText(bool wait) override;
  void Error(const std::string& message) override;
  void Error(int message) override;
  // A button whose message nothing in the game receives belongs to something the game does
  // not have yet: it says so instead of doing nothing.
  static constexpr int kNotInTheGameYet = 3120;
  void NotInTheGameYet(const std::string& message) override;
  void Dialog(const std::string& title, const std::string& body, const std::string& yesFunc, int funcNum,
              const std::string& noFunc = "ResetText") override;
  void ShowAbout(const std::string& title, const std::string& description,
                 std::function<void()> descriptionClose = nullptr);
  void ShowAbout(const PlayerAction& entry);
  void SetOption(const std::vector<ChildEvent>* option) override;
  void SetOption(std::vector<ChildEvent> option) override;
  void SetEventOption(int winSize, bool bButton) override;
  ChildEvent CreateButton(const std::string& label, int labelNum, const std::string& message, int messageNum) override;
  int GetWindowSizeFromText(const std::string& text, int buttonsCount = 1) override;

  // The main menu.
  void ResetMenu() override;
  void OpenMenu() override;
  void Back();

  // The current action's box.
  engine::Routine SetAction(const PlayerAction* action);
  void SetAction(int nameNum, int aboutNum) override;
  void SetAction(const std::string& name, const std::string& about) override;

  // The window's picture and the picture strip.
  void SetTexture(engine::TexturePtr tex);
  void SetTexture(engine::TexturePtr tex, float side, float texSizeX = 1) override;
  void SetTexture(engine::TexturePtr tex, engine::TexturePtr left, engine::TexturePtr right,
                  DirectionLerp lerpType) override;

  // Fixed answer sets.
  void CreateSpeedButtons() override;
  void CreateFeedButton(int v);
  void CurrectUseItemButton(ChildEvent& answer, int count);
  // The pills window (action event 4) as the stock stands: its third answer takes a pill and
  // says how many there are; with none left the text says so.
  void UpdateNootropButtonText();
  std::string UseNootropText(const std::string& v) override;
  int SkipPointsVsAdTextMapper(int textNum) const override;

  // Waits for the end of the frame, then asks for the character's name field.
  engine::Routine SelectName();
  engine::Routine GUIStat(bool v) override;
  void ButtonClick() override;
  void ResetFont() override;
  float GetSafeArea() const override;
  bool WindowOpened() const;
  void ResetWindowSize() { windowY = {0, 0}; }

  // Drawing operations shared with other windows.
  void SetCGUIColor(float a);
  void RenderWindow(engine::Rect rect, float a, const std::string& t, int cTex = 14);
  float RenderCenterWindow(float v, const std::string& title, int cTex = 14);
  glm::vec2 GetWindowSize(float v) const;  // (content top, rows)
  void MenuRenderer(std::vector<PlayerAction*>& v, const std::string& title, std::shared_ptr<ScrollController>& sc);
  void RenderHelpTextOption(std::vector<ChildEvent>& option, float size, bool big, float shift, glm::vec2 bPos,
                            bool reverse = true, float offset = 0, std::function<void(int)> onClick = nullptr);
  void RenderPartialButton(engine::Rect rect, float r, const ScrollController& sc, int ySize);
  void BackButton(float y);

  // Screen elements (the status bar and its helpers).
  void RenderCurrency(engine::Rect window, engine::Rect icon, int eventNum, int iconIndex, engine::Rect labelRect,
                      const std::string& label, engine::Color labelColor,
                      engine::FontStyle style = engine::FontStyle::Normal, float alpha = 1);
  bool MiniButton(glm::vec2 pos, const std::string& text, int fontSize, engine::Color textColor,
                  engine::Color background, engine::TexturePtr texture = nullptr);
  void DoubleButton(glm::vec2 pos, int stat);
  using CSDelegate = std::function<engine::Color(float value, float maximum)>;
  void ColorBar(float t, float m, glm::vec2 pos, float alpha, const CSDelegate& colour);
  void DrawTextureWithAlpha(const engine::TexturePtr& tex, float x, float y, float alpha, float factor = 1);
  // cCurrect = where the world point shows on the screen, plus the offset.
  void GUICurrent(glm::vec3 world, glm::vec2 offset);

  // Content.
  std::shared_ptr<engine::GUISkin> skin;
  std::shared_ptr<engine::GUISkin> skinTr;
  engine::GUIStyle TextStyle;
  engine::TexturePtr arrowDownSprite;
  engine::TexturePtr arrowUpSprite;

  // State.
  bool nightButtons = false;
  bool downMenu = false;
  engine::Color guiColor{1, 1, 1, 1};
  engine::Color currectColor{1, 1, 1, 1};
  float fontCoof = 1;
  glm::vec2 cCurrect{0, 0};
  std::vector<ChildEvent> helpTextOption;
  int submenu2 = -1;
  // The account's sync lends its login, password and new data to the account dialogs' fields.
  std::function<AccountFields()> accountFields;
  std::function<void(bool)> BackButtonStatusChanged;
  std::shared_ptr<ScrollController> menuSc;
  int menuYSize = 7;
  glm::vec2 windowY{0, 0};
  engine::TexturePtr cTex, leftTex, rightTex, farLeftTex, farRightTex;
  float lerpTexture = 0;
  DirectionLerp currentAnimDirection = DirectionLerp::Force;
  float cTexSide = 0;
  float cTexSizeX = 1;
  bool backStat = false;
  bool backStatWithoutMenu = false;
  std::stack<DisplayText> displayTextOrder;
  float dto = 0;
  Cont* cont = nullptr;
  // The platform pays in skip points instead of adverts (no desktop platform does).
  bool skipPoints = false;

  static inline bool mouseButton = false;
  static inline const std::string arrowDown = "\u21D3";

 private:
  void UpdateUnitAndFonts();
  void UpdateTint();
  void UpdateStatusFlags();
  void UpdateWindowAnimation();
  void UpdateTextQueue();
  void DrawScreen();
  void DrawTextWindow();
  void DrawMainMenu();
  void DrawPictures(float top);
  void DrawNameFields();
  void DrawCurrentAction(float s);
  void DrawCounters(float s);
  void DrawTopRight(float s);
  void RefreshSettingsColours();
  void Reset();
  engine::Routine ClickGuard();
  engine::Routine PictureChange(engine::TexturePtr tex, engine::TexturePtr left, engine::TexturePtr right,
                                DirectionLerp lerpType);
  void SendEntryMessage(PlayerAction& entry);

  bool optionIsDefault_ = true;  // the answers are the default ones
  // The kind of the name fields drawn last (a new kind puts the typing in its first field).
  NameSelectionType shownNameFields_ = NameSelectionType::None;
  engine::RoutineId pictureRoutine_;
  engine::RoutineId guiStatRoutine_;
  float guiAlpha_ = 1;  // the alpha of what is being drawn (window colour)
  // The main menu entry the arrow keys picked (a visible row; -1 none) and the menu it is of.
  int keyRow_ = -1;
  std::string keyMenu_;
  int keyMenuSize_ = 0;
};

}  // namespace quillow

/*
 * Holds the state behind the game's menus: the text window with its answers, the main menu, the
 * current action's text, the picture strip and the fade of the bars. Update first works out the
 * unit guiX, then the tint and status flags, and last moves the window and shows waiting texts. An
 * empty helpText[0] means that no text window is shown, which the flags, the queue and Back rely
 * on. SetText resets the window before filling it, so its size, answers, pictures and back button
 * must be set afterwards.
 */
#include "game/ui/GUIManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/controller/GameFlags.h"
#include "game/data/ContentReaders.h"
#include "game/data/ContentRecords.h"
#include "game/economy/PC.h"
#include "game/economy/ShopScreen.h"
#include "game/events/EventsCont.h"
#include "game/life/Player.h"
#include "game/minigames/GameCont.h"
#include "game/presentation/ExtensionMethods.h"
#include "game/text/Localization.h"
#include "game/text/ProfanityFilter.h"
#include "game/text/TextFormat.h"
#include "game/ui/AccountMenu.h"

namespace quillow {

using engine::Color;
using engine::Rect;

namespace {

std::string FormatFloat(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The pills window's text: what a pill does, or that none are left.
constexpr int kPillsText = 2441;
constexpr int kNoPillsText = 3153;

size_t CharacterCount(const std::string& text) {
  // Characters, not bytes: every UTF-8 lead byte starts one.
  return size_t(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

GUIManager::GUIManager() = default;

void GUIManager::Configure(const nlohmann::json& fields) {
  ReadField(fields, "menuButtons", menuButtons);
  ReadField(fields, "actionEvents", actionEvents);
  ReadField(fields, "tutorial", tutorial);
  ReadField(fields, "defaultOption", defaultOption);
  ReadField(fields, "menuYSize", menuYSize);
  // Entries are appended in the order of the list, and that order is the index other code picks
  // pictures by.
  if (auto it = fields.find("guiTex"); it != fields.end())
    for (auto& name : *it) guiTex.push_back(TextureNamed(name.get<std::string>()));
  arrowDownSprite = ReadTexture(fields, "arrowDownSprite");
  arrowUpSprite = ReadTexture(fields, "arrowUpSprite");
  // Both skins are made before their fields are looked up, so the font code can use them even when
  // the fields are absent.
  skin = std::make_shared<engine::GUISkin>();
  skinTr = std::make_shared<engine::GUISkin>();
  if (auto it = fields.find("skin"); it != fields.end()) ReadSkin(*it, *skin);
  if (auto it = fields.find("skinTr"); it != fields.end()) ReadSkin(*it, *skinTr);
  if (auto it = fields.find("TextStyle"); it != fields.end()) ReadStyle(*it, TextStyle);
  if (auto it = fields.find("profanityWords"); it != fields.end())
    ProfanityFilter::SetWords(it->get<std::vector<std::vector<std::string>>>());
}

void GUIManager::Awake() {
  _instance = this;
  cont = gameObject()->GetComponent<Cont>();
  helpTextOption = defaultOption;
  // The account dialogs' fields type into the account's sync.
  if (!accountFields) accountFields = &AccountMenu::Fields;
  OnMessage("ResetText", [this](const engine::MessageArg&) { ResetText(); });
  // Objects of the room say their numbered errors through this.
  OnMessage("Error", [this](const engine::MessageArg& a) { Error(a.AsInt()); });
  // The event index is checked when the message arrives, so a shorter event list makes the message
  // do nothing. The label becomes text 188, or 729 when skipPoints is set.
  auto relabelFirstAnswer = [this](int eventIndex) {
    if (size_t(eventIndex) < actionEvents.size() && !actionEvents[size_t(eventIndex)].event.answer.empty())
      actionEvents[size_t(eventIndex)].event.answer[0].nameNum = SkipPointsVsAdTextMapper(188);
  };
  OnMessage("UpdateCoffeeButtonText", [relabelFirstAnswer](const engine::MessageArg&) { relabelFirstAnswer(3); });
  OnMessage("UpdateFeedButtonText", [relabelFirstAnswer](const engine::MessageArg&) { relabelFirstAnswer(20); });
  OnMessage("UpdateFishFeedButtonText", [relabelFirstAnswer](const engine::MessageArg&) { relabelFirstAnswer(23); });
  OnMessage("UpdateNootropButtonText", [this](const engine::MessageArg&) { UpdateNootropButtonText(); });
  OnMessage("UpdateWaterButtonText", [this](const engine::MessageArg&) {
    if (cont) cont->SetPreviewBuyingItemMenu(36, 40, 1, cont->data.waterCount);
  });
}

// guiX is static and read by other drawing code; it stays 0 until the next Update works it out
// again.
void GUIManager::OnDisable() { guiX = 0; }

// ---------------------------------------------------------------------------------------
// Every frame

void GUIManager::Update() {
  // The unit comes first because the window animation below measures its speed in it.
  UpdateUnitAndFonts();
  UpdateTint();
  UpdateStatusFlags();
  UpdateWindowAnimation();
  UpdateTextQueue();
  const float dt = engine::Time::deltaTime();
  plusRub = std::max(0.0f, plusRub - dt);
  if (cont && cont->data.doorEvent != 0) {
    float T = float(engine::Time::time());
    // A triangle wave with a period of 0.2 seconds: 0 at the start, 0.05 after 0.05 seconds, 0.1
    // at the middle and back to 0.
    knockPingPong = 0.1f - std::abs(std::clamp(std::fmod(T, 0.2f), 0.0f, 0.2f) - 0.1f);
  }
}

void GUIManager::UpdateUnitAndFonts() {
  const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
  // The unit is a fraction of the height. A 1920 by 1080 screen has a ratio of about 0.56, so d is
  // 8 and the unit 135; at 1080 by 2400 the ratio is about 2.2 and d is 8.5 without a safe area,
  // which gives about 282.
  float d = H / W <= 2.05f ? 8.0f : (GetSafeArea() > 0 ? 10.0f : 8.5f);
  guiX = H / d;
  const float g = guiX;
  // With a unit of 135 and a fontCoof of 1 the text is 33 and the buttons below are 31, as the
  // conversion drops the fraction.
  TextStyle.fontSize = int(fontCoof * 25 * g / 100);
  int buttonSize = int(g * fontCoof * 23 / 100);
  skin->button.fontSize = buttonSize;
  skin->label.fontSize = buttonSize;
  skin->box.fontSize = buttonSize;
  skinTr->label.fontSize = buttonSize;
  mouseButton = engine::Input::GetMouseButton(0);
}

void GUIManager::UpdateTint() {
  if (cont && cont->cTime == DayStat::Night) {
    // Any room but room 0 counts as lit at night, whatever the lamp's state. Night vision matters
    // only when unlit: it brightens the text from 0.7 to 0.8 and turns the tint green.
    bool lit = cont->data.lamp || cont->cRoom != 0;
    float a = lit ? 0.9f : (cont->NightVisionStatus ? 0.8f : 0.7f);
    TextStyle.textColor = {a, a, a, 1};
    if (lit)
      currectColor = {0.85f, 0.85f, 0.85f, 1};
    else
      currectColor = cont->NightVisionStatus ? Color{0, 1, 0, 1} : Color{0.65f, 0.65f, 0.65f, 1};
  } else {
    TextStyle.textColor = colors[0];
    currectColor = colors[0];
  }
}

void GUIManager::UpdateStatusFlags() {
  const bool textShown = !helpText[0].empty();
  const bool placingFigure = cont && cont->cFigure != -1;
  const bool placingPoster = cont && cont->cPoster != -1;
  guiStat = !textShown && !menu && !shop && !placingFigure && !dailyTasksOpen && !platformOverlay;
  // Reset puts the default answers back, so this also holds with no window shown, where Back opens
  // the main menu. A window with its own answers takes the back key only if backButton is set, or
  // another of the conditions below holds.
  const bool defaultAnswers = optionIsDefault_;
  backStat = (defaultAnswers || menu || backButton || dailyTasksOpen) ? true : platformOverlay;
  const bool previewing = cont && cont->cSI.Open();
  // The inner expression says that nothing is open; negated, it is true as soon as one of these
  // is. Unlike backStat it ignores the answers and backButton.
  bool withoutMenu = !(!textShown && !menu && !placingPoster && !placingFigure && !previewing && !dailyTasksOpen &&
                       !platformOverlay && !gameFlags.miniGame);
  // The callback runs only when the value changes, not every frame, and the new value is stored
  // before it runs.
  if (withoutMenu != backStatWithoutMenu) {
    backStatWithoutMenu = withoutMenu;
    if (BackButtonStatusChanged) BackButtonStatusChanged(withoutMenu);
  }
  if (backStat && engine::Input::BackKeyDown()) {
    Back();
  }
}

void GUIManager::UpdateWindowAnimation() {
  const float dt = engine::Time::deltaTime();
  const float g = guiX;
  // windowY.x is where the window is heading and windowY.y where it is now.
  float target = windowY.x, current = windowY.y;
  if (current == target) return;
  // Rising values move at 25 units a second, falling ones at 10.
  float s = current < target ? 25.0f : 10.0f;
  float step = s * g * dt;
  // The last step lands exactly on the target instead of passing it. With a unit of 135 and a
  // frame of 0.016 seconds a rising step is 54, so a gap of 40 is closed at once. WindowOpened
  // depends on this exact landing.
  if (std::abs(target - current) < step)
    windowY.y = target;
  else
    windowY.y = current + (current < target ? step : -step);
}

void GUIManager::UpdateTextQueue() {
  if (displayTextOrder.empty() || !helpText[0].empty()) return;
  // Time adds up only in frames where a text waits and no window is shown, which leaves a short
  // pause between windows.
  dto += engine::Time::deltaTime();
  if (dto > 0.1f) {
    // The entry is taken out of the queue before it runs, so it can queue a further text itself
    // without disturbing the one being run.
    DisplayText next = std::move(displayTextOrder.top());
    displayTextOrder.pop();
    dto = 0;
    next();
  }
}

// ---------------------------------------------------------------------------------------
// The text window

void GUIManager::SetText(const std::string& title, const std::string& body) {
  // This must come before the texts are stored, as it clears them along with the size, pictures
  // and flags of the previous window.
  ForceResetText();
  helpText[0] = title;
  helpText[1] = body;
  SetOption(nullptr);
}

void GUIManager::SetText(int title, int body) { SetText(Localization::GetText(title), Localization::GetText(body)); }

void GUIManager::SetTextInOrder(DisplayText text) {
  // A text runs at once only if none is waiting as well; otherwise one arriving in the pause
  // between two windows would jump ahead.
  if (displayTextOrder.empty() && helpText[0].empty())
    text();
  else
    displayTextOrder.push(std::move(text));
}

// The clearing happens at the end of the frame, so a text set later in the same frame is cleared
// too. Use ForceResetText to clear immediately.
void GUIManager::ResetText() { StartCoroutine(ResetText(false)); }

void GUIManager::ForceResetText() { Reset(); }

engine::Routine GUIManager::ResetText(bool wait) {
  // With wait true the reset runs without waiting; false is the case that holds it back to the end
  // of the frame.
  if (!wait) co_await engine::EndOfFrame();
  Reset();
}

void GUIManager::Reset() {
  helpText = {"", "", ""};
  // The smallest size, the same as the floor in GetWindowSizeFromText.
  windowSize = 4;
  cTexSide = 0;
  cTexSizeX = 1;
  cTex = leftTex = rightTex = farLeftTex = farRightTex = nullptr;
  bigOptionButton = blockButton = backButton = false;
  SelectedName = shownNameFields_ = NameSelectionType::None;
  SetOption(nullptr);
  if (Cont* c = Cont::use()) c->customMusic = nullptr;  // a story's own music ends with its window
  // The main menu shares windowY, so its position is kept while it is open.
  if (!menu) windowY = {0, 0};
}

void GUIManager::Error(const std::string& message) { SetText(Localization::GetText(65), message); }
void GUIManager::Error(int message) { Error(Localization::GetText(message)); }

void GUIManager::NotInTheGameYet(const std::string& message) {
  engine::Log::Warning("Nothing in the game answers " + message + " yet");
  Error(kNotInTheGameYet);
}

void GUIManager::Dialog(const std::string& title, const std::string& body, const std::string& yesFunc, int funcNum,
                        const std::string& noFunc) {
  SetText(title, body);
  SetOption(std::vector<ChildEvent>{CreateButton("", 133, yesFunc, funcNum), CreateButton("", 134, noFunc, 0)});
  // Set after SetText, whose reset turns it off; it lets the back key close the dialog without
  // choosing an answer.
  backButton = true;
}

void GUIManager::ShowAbout(const std::string& title, const std::string& description,
                           std::function<void()> descriptionClose) {
  ButtonClick();
  SetText(title, description);
  // Without a callback the default answers set by SetText stay.
  if (descriptionClose) {
    ChildEvent close = CreateButton("", 83, "", 0);
    // The callback is captured by value, so it outlives this call for as long as the answer is
    // kept.
    close.action = [descriptionClose](int) { descriptionClose(); };
    SetOption(std::vector<ChildEvent>{close});
  }
}

void GUIManager::ShowAbout(const PlayerAction& entry) {
  // A text number of 0 means the entry carries its description as literal text.
  std::string text = entry.aboutNum != 0 ? Localization::GetText(entry.aboutNum) : entry.about;
  if (entry.aboutNewLine) text = FormatText(text, {NewLine});
  ShowAbout(Localization::GetText(entry.nameNum), text);
  // Sent once the window is filled, so the receiver can still change it. An empty path means this
  // object, and a path that finds nothing sends nothing.
  if (!entry.aboutMessage.empty()) {
    engine::GameObject* receiver = entry.aboutMessageController.empty()
                                       ? gameObject()
                                       : engine::GameObject::FindByPath(entry.aboutMessageController);
    if (receiver) receiver->SendMessage(entry.aboutMessage);
  }
}

// Null restores the default answers. optionIsDefault_ has to change together with the list,
// because UpdateStatusFlags reads it to decide whether Back works.
void GUIManager::SetOption(const std::vector<ChildEvent>* option) {
  if (option) {
    helpTextOption = *option;
    optionIsDefault_ = false;
  } else {
    helpTextOption = defaultOption;
    optionIsDefault_ = true;
  }
}

void GUIManager::SetOption(std::vector<ChildEvent> option) {
  helpTextOption = std::move(option);
  optionIsDefault_ = false;
}

// Call it after SetText, which would put both values back to their defaults.
void GUIManager::SetEventOption(int winSize, bool bButton) {
  windowSize = winSize;
  backButton = bButton;
}

ChildEvent GUIManager::CreateButton(const std::string& label, int labelNum, const std::string& message,
                                    int messageNum) {
  ChildEvent b;
  b.name = label;
  b.nameNum = labelNum;
  b.message = message;
  b.messageNum = messageNum;
  b.color = colors[0];
  return b;
}

int GUIManager::GetWindowSizeFromText(const std::string& text, int buttonsCount) {
  double s = buttonsCount * 0.6 + 1.5;
  if (!text.empty()) {
    size_t lines = size_t(std::count(text.begin(), text.end(), '\n')) + 1;
    s += std::ceil(double(CharacterCount(text)) / 30) * 0.3 + double(lines) * 0.3;
  }
  engine::Log::Info("Window size: " + FormatFloat(s));
  // Sums of tenths: a hair above a whole number is that number.
  int rows = int(std::ceil(s - 1e-9));
  return rows < 5 ? 4 : rows;
}

// ---------------------------------------------------------------------------------------
// The main menu and the back action

void GUIManager::ResetMenu() {
  menu = false;
  // An index of -1 means that no submenu is open at that level.
  submenu = submenu2 = -1;
}

// Toggles, so Back uses the same call to open and to close the menu.
void GUIManager::OpenMenu() {
  menu = !menu;
  windowY = {0, 0};
}

// Undoes one layer for each call, from the top down, and returns as soon as one is handled. The
// order of the checks is therefore the order in which layers close; a new layer belongs at the
// place where it lies on screen.
void GUIManager::Back() {
  ButtonClick();
  // A card over everything goes first.
  if (platformOverlay) {
    platformOverlay = false;
    return;
  }
  if (!helpText[0].empty()) {
    ResetText();
    return;
  }
  if (submenu >= 0) {
    // The inner submenu closes before the outer one.
    if (submenu2 >= 0)
      submenu2 = -1;
    else
      submenu = -1;
    return;
  }
  // These views are looked at only while the main menu is closed; with it open, Back goes straight
  // on to closing it.
  if (!menu) {
    if (dailyTasksOpen) {
      dailyTasksOpen = false;
      return;
    }
    if (cont && cont->cFigure != -1) {
      cont->FiguresBack();
      return;
    }
    if (cont && cont->cPoster != -1) {
      cont->StartCoroutine(cont->Posters(-1, false));
      return;
    }
    if (cont && cont->cSI.Open()) {
      cont->ItemsReset();
      return;
    }
    // Back leaves a mini-game; an unfinished run keeps its points and attempts.
    if (GameCont* games = GameCont::use(); games && games->cGame >= 0) {
      games->StartGames(games->cGame, false);
      return;
    }
    if (shop) {
      // The shop steps back through its own views before it closes.
      if (cont && cont->pc && cont->pc->shopScreen)
        cont->pc->shopScreen->ShopBack();
      else
        shop = false;
      return;
    }
  }
  OpenMenu();
}

// buttonClick stays true for the rest of the frame, so other code can tell that a button has
// already taken this click.
void GUIManager::ButtonClick() {
  buttonClick = true;
  StartCoroutine(ClickGuard());
}

engine::Routine GUIManager::ClickGuard() {
  co_await engine::EndOfFrame();
  buttonClick = false;
}

// ---------------------------------------------------------------------------------------
// The current action

engine::Routine GUIManager::SetAction(const PlayerAction* action) {
  // Clearing happens at once, without the sync or the wait below.
  if (!action) {
    CurrentActionName.clear();
    CurrentActionAbout.clear();
    co_return;
  }
  // The fields are copied before the wait, because the caller's action may be gone or changed when
  // the routine resumes.
  int nameNum = action->nameNum, aboutNum = action->aboutNum;
  std::string about = action->about;
  // The sync is given the name of the action being left, so it has to start before
  // CurrentActionName is replaced.
  if (cont) cont->StartCoroutine(cont->SyncAfterSetAction(CurrentActionName));
  co_await engine::EndOfFrame();
  CurrentActionName = Localization::GetText(nameNum);
  CurrentActionAbout = aboutNum != 0 ? Localization::GetText(aboutNum) : about;
}

void GUIManager::SetAction(int nameNum, int aboutNum) {
  SetAction(Localization::GetText(nameNum), Localization::GetText(aboutNum));
}

void GUIManager::SetAction(const std::string& name, const std::string& about) {
  // As above, the old name is handed over before it is overwritten.
  if (cont) cont->StartCoroutine(cont->SyncAfterSetAction(CurrentActionName));
  CurrentActionName = name;
  CurrentActionAbout = about;
}

// ---------------------------------------------------------------------------------------
// Pictures

void GUIManager::SetTexture(engine::TexturePtr tex) { cTex = std::move(tex); }

void GUIManager::SetTexture(engine::TexturePtr tex, float side, float texSizeX) {
  cTex = std::move(tex);
  cTexSide = side;
  cTexSizeX = texSizeX;
}

void GUIManager::SetTexture(engine::TexturePtr tex, engine::TexturePtr left, engine::TexturePtr right,
                            DirectionLerp lerpType) {
  if (lerpType == DirectionLerp::Force) {
    // A slide still running would put its own pictures over these when it ends.
    if (pictureRoutine_) StopCoroutine(pictureRoutine_);
    lerpTexture = 0;
    currentAnimDirection = DirectionLerp::Force;
    cTex = std::move(tex);
    leftTex = std::move(left);
    rightTex = std::move(right);
    farLeftTex = farRightTex = nullptr;
    return;
  }
  // Restarting replaces a slide in progress. The current pictures change only when a slide
  // completes, so the new one starts from the last settled set.
  pictureRoutine_ =
      ExtensionMethods::RestartCoroutine(this, pictureRoutine_, PictureChange(tex, left, right, lerpType));
}

// The textures are taken by value so that the routine holds them across its waits.
engine::Routine GUIManager::PictureChange(engine::TexturePtr tex, engine::TexturePtr left, engine::TexturePtr right,
                                          DirectionLerp lerpType) {
  currentAnimDirection = lerpType;
  // The far pictures fill the two outer places during the slide: on the side that comes into view
  // the new neighbour, on the other the old one. For Left the new right picture waits at the far
  // right; otherwise the new left picture waits at the far left.
  if (lerpType == DirectionLerp::Left) {
    farRightTex = right;
    farLeftTex = leftTex;
  } else {
    farLeftTex = left;
    farRightTex = rightTex;
  }
  // The strip eases over a quarter of a second; it rests a frame at the end.
  co_await ExtensionMethods::StartTimerCoroutine(
      [this](float t) { lerpTexture = t < 0.5f ? 2 * t * t : 1 - std::pow(2 - 2 * t, 3.0f) / 2; }, 0.25f);
  // The offset returns to 0 in the same step as the pictures move up, so the strip does not jump.
  lerpTexture = 0;
  currentAnimDirection = DirectionLerp::Force;
  cTex = tex;
  leftTex = left;
  rightTex = right;
  farLeftTex = farRightTex = nullptr;
}

// ---------------------------------------------------------------------------------------
// Fixed answer sets

void GUIManager::CreateSpeedButtons() {
  bigOptionButton = true;
  // Added to the size already set, so call this once after the window's text is set.
  windowSize += 2;
  std::vector<ChildEvent> answers{CreateButton("", 180, "EventStart", 3), CreateButton("", 181, "EventStart", 4)};
  if (!defaultOption.empty()) answers.push_back(defaultOption[0]);
  SetOption(std::move(answers));
  UpdateNootropButtonText();
  backButton = true;
}

void GUIManager::UpdateNootropButtonText() {
  // The pills window is event 4 and its use button the third answer; content without them is left
  // alone.
  if (actionEvents.size() <= 4 || actionEvents[4].event.answer.size() <= 2) return;
  MainEvent& pills = actionEvents[4].event;
  ChildEvent& useItem = pills.answer[2];
  const bool dead = cont && cont->player && cont->player->dead;
  // The button is hidden while the character is dead, and its count is not refreshed then.
  useItem.hide = dead;
  if (!dead && cont) CurrectUseItemButton(useItem, cont->data.nootrop);
  if (cont) pills.textNum = cont->data.nootrop > 0 ? kPillsText : kNoPillsText;
}

void GUIManager::CreateFeedButton(int v) {
  // Unlike the speed buttons this sets a fixed size, whatever the window had before.
  windowSize = 5;
  bigOptionButton = true;
  std::vector<ChildEvent> answers{CreateButton("", 390, "FeedAnimalMenu", v)};
  if (!defaultOption.empty()) answers.push_back(defaultOption[0]);
  SetOption(std::move(answers));
  backButton = true;
}

void GUIManager::CurrectUseItemButton(ChildEvent& answer, int count) {
  // The number is zeroed because the label is now literal text with the count in it. It does not
  // follow a change of language until it is built again.
  answer.nameNum = 0;
  answer.name = Localization::GetText(82) + " (" + Localization::GetText(184) + Localization::Space() +
                std::to_string(count) + ")";
}

std::string GUIManager::UseNootropText(const std::string& v) {
  const std::string sp = Localization::Space();
  return Localization::GetText(82) + sp + Localization::GetText(181) + sp + "(" + v + " - " +
         Localization::GetText(184) + sp + std::to_string(cont ? cont->data.nootrop : 0) + ")";
}

int GUIManager::SkipPointsVsAdTextMapper(int textNum) const {
  // Only a platform that pays in skip points instead of adverts renames these answers.
  if (!skipPoints) return textNum;
  switch (textNum) {
    case 188:
      return 729;
    case 387:
      return 730;
    case 538:
      return 730;
    case 467:
      return 731;
    default:
      return textNum;
  }
}

engine::Routine GUIManager::GUIStat(bool v) {
  if (v) {
    // The bars are switched on before they fade in and off only after they have faded out, so both
    // fades are seen. At 5 a second a full fade takes 0.2 seconds.
    barStat = true;
    while (guiColor.a < 1) {
      guiColor.a = std::min(1.0f, guiColor.a + 5 * engine::Time::deltaTime());
      co_await engine::NextFrame();
    }
  } else {
    while (guiColor.a > 0) {
      guiColor.a = std::max(0.0f, guiColor.a - 5 * engine::Time::deltaTime());
      co_await engine::NextFrame();
    }
    barStat = false;
  }
}

void GUIManager::ResetFont() {
  Localization* loc = Localization::use();
  if (!loc) return;
  const Language& lang = loc->CurrentLanguage();
  // The scale is taken even when the language names no font; the sizes follow in the next Update,
  // while the old fonts stay in use.
  fontCoof = lang.fontCoof;
  engine::FontPtr font = lang.font.empty() ? nullptr : std::make_shared<engine::Font>(engine::Font{lang.font});
  if (!font) return;
  TextStyle.font = font;
  for (auto* s : {skin.get(), skinTr.get()}) {
    s->button.font = font;
    s->label.font = font;
    s->textField.font = font;
  }
}

float GUIManager::GetSafeArea() const {
  // Only a portrait screen with a notch has a safe area at the top; a desktop window has none.
  return 0;
}

// Comparing floats exactly works here because the animation ends by assigning the target itself.
bool GUIManager::WindowOpened() const { return windowY.y == windowY.x; }

}  // namespace quillow

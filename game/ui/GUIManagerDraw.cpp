// The menu manager's drawing: windows, the text window with its answers and pictures, and
// the main menu. Sizes are multiples of the interface unit g.
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/data/GuiPictures.h"
#include "game/events/EventsCont.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"
#include "game/ui/GuiMetrics.h"
#include "game/ui/ScreenCentre.h"

namespace quillow {

using engine::Color;
using engine::Rect;

namespace {}  // namespace

// Sets the drawing colour for the window from the base tint and the current colour. It stays set
// after the call, so the caller must put the colour back.
void GUIManager::SetCGUIColor(float a) {
  // The phase's window colour joins here once the day clock dresses the room.
  Color c = colors[0] * currectColor;
  // By day the alpha is half as high again: 0.4 becomes 0.6. Without a cont the alpha is taken as
  // given.
  c.a = (cont && cont->cTime == DayStat::Day) ? 1.5f * a : a;
  Gui().color = c;
}

// Draws the background stretched over rect, then the title. It leaves the drawing colour at
// colors[0], whatever it was before.
void GUIManager::RenderWindow(Rect rect, float a, const std::string& t, int cTexIndex) {
  const float g = guiX;
  SetCGUIColor(a);
  // The cast turns a negative index into a huge one, so a single test skips the picture for both
  // negative and too large indexes.
  if (size_t(cTexIndex) < guiTex.size()) Gui().DrawTexture(rect, guiTex[size_t(cTexIndex)]);
  Gui().color = colors[0];
  // While the window is not yet taller than one unit there is no room for the title.
  if (rect.height > g && !t.empty()) {
    // k is the title's distance from the window's top in units of g. A window 4g high and 4g wide
    // gets 0.525, one 4g high and 2g wide gets 0.2025, and one 2g high keeps 0.15.
    float k = 0.15f;
    if (rect.height > 3.8f * g && rect.width <= 2 * g)
      k = 0.2025f;
    else if (rect.height > 3.55f * g)
      k = 0.525f;
    else if (rect.height > 3.2f * g)
      k = 0.2025f;
    Color c = colors[0];
    c.a = a;
    Gui().color = c;
    // The title has the height of a row above the window's first row: a long one shrinks.
    Gui().Label({rect.x + 0.05f * g, rect.y + k * g, rect.width - 0.1f * g, 0.45f * g}, t, TextStyle);
    Gui().color = colors[0];
  }
}

// Turns a row count into the content's top and the rows the height is computed from. Fewer than 4
// rows count as 4, and above 7 half a row is added: 6 rows give HalfH() - 1.5g and 6, 8 rows give
// HalfH() - 2.125g and 8.5.
glm::vec2 GUIManager::GetWindowSize(float v) const {
  const float g = guiX;
  if (v > 7) v += 0.5f;
  float rows = std::max(v, 4.0f);
  float y0 = v > 4 ? HalfH() - g - (v - 4) * 0.25f * g : HalfH() - g;
  return {y0, rows};
}

// Writes the wanted height to windowY.x but draws with windowY.y, the height reached so far. The
// returned content top belongs to the full height, where it lies one g below the window's top
// edge: 6 rows are 5g high, with the edge at HalfH() - 2.5g and the content at HalfH() - 1.5g.
float GUIManager::RenderCenterWindow(float v, const std::string& title, int cTexIndex) {
  const float g = guiX;
  glm::vec2 size = GetWindowSize(v);
  windowY.x = 2 * g + size.y * 0.5f * g;
  // From 9 rows on, the window moves down by as much as it would grow upwards. With 8, 9 or 10
  // rows the top edge stays at HalfH() - 3.125g and only the bottom moves.
  float extra = v < 9 ? 0 : v - 8;
  const Rect window{HalfW() - 2 * g, HalfH() - windowY.y / 2 + extra * 0.25f * g, 4 * g, windowY.y};
  RenderWindow(window, 1, title, cTexIndex);
  Gui().Cover(window);  // what lies under the window is not the room's to tap
  return size.x + extra * 0.25f * g;
}

void GUIManager::DrawTextWindow() {
  const float g = guiX;
  const float H = float(engine::Screen::height());
  // 1-2. The window grows first, then shows its text.
  float y = RenderCenterWindow(float(windowSize), helpText[0]);
  // Until the window is open there are no answers, pictures or fields, and Enter is not asked for.
  if (!WindowOpened()) return;
  // 3. Answer width.
  const size_t count = helpTextOption.size();
  // Widths are in units of g: stacked answers take 3.5, a single one 2, and three in a row 3.5 / 3
  // each. Hidden answers count too.
  float l = bigOptionButton ? 3.5f : (count < 2 ? 2.0f : 3.5f / float(count));
  // The same downward move that RenderCenterWindow has already added to y. H - y mirrors y about
  // the middle and so moves up by e; adding 2 * e brings the answers down with the window.
  float e = (windowSize < 9 ? 0.0f : float(windowSize - 8)) * 0.25f * g;
  // The text keeps above the answers (and shrinks to that space when it is long).
  float answersTop = H - y + 2 * e;
  {
    // A dry run of the layout in RenderHelpTextOption, from the last answer upwards. Both must
    // step by the same heights, or the text would run into the answers.
    float shift = 2 * e;
    for (size_t n = 0; n < count; ++n) {
      const ChildEvent& a = helpTextOption[count - 1 - n];
      if (a.hide) continue;
      answersTop = std::min(answersTop, H - y + shift);
      const float h = (a.cbs != 0 ? a.cbs : 0.5f) * g;
      if (bigOptionButton)
        shift -= h;
      else if (a.cbs != 0)
        shift -= (a.cbs - 0.5f) * g;
    }
  }
  // The copy keeps word wrap out of the shared TextStyle, which the titles also use.
  engine::GUIStyle body = TextStyle;
  body.wordWrap = true;
  Gui().Label({HalfW() - 1.6f * g, y, 3.2f * g, std::max(g, answersTop - y - 0.1f * g)}, helpText[1], body);
  // 4. The picture sits above the answers.
  if (cTex || leftTex || rightTex) {
    // P starts from a line that sinks 0.25g per row and goes up by the height of each visible
    // answer. With 6 rows and one answer of default height it is HalfH() - 0.2g - 0.75g, so the
    // picture's top lies at HalfH() - 0.95g.
    float P = HalfH() - 1.7f * g + float(windowSize) * 0.25f * g;
    for (auto& a : helpTextOption) {
      if (a.hide) continue;
      float h = a.cbs != 0 ? a.cbs : ((bigOptionButton || count > 2) ? 0.5f : 0.75f);
      P -= h * g;
    }
    P += cTexSide * g + e;
    DrawPictures(P);
  }
  // 5. The answers, the last at the bottom.
  RenderHelpTextOption(helpTextOption, l, bigOptionButton, 2 * e, {0, H - y}, true);
  // The fields the window asks for, under its body (what is typed is kept before Enter confirms).
  DrawNameFields();
  // Enter gives the first answer, the one that confirms.
  if (!buttonClick && Gui().TakeKey(engine::Key::Enter)) {
    auto first =
        std::find_if(helpTextOption.begin(), helpTextOption.end(), [](const ChildEvent& a) { return !a.hide; });
    if (first != helpTextOption.end()) {
      // A copy, because handling the answer may replace helpTextOption, which the iterator points
      // into.
      const ChildEvent answer = *first;
      if (EventsCont* events = EventsCont::use()) events->ChildEventStart(answer);
    }
  }
}

// Draws the answers and reports at most one press per call. With reverse it starts at the last
// answer and works upwards from bPos.y; without it, from the first downwards. Stacked answers move
// by their full height, answers in a row only by what exceeds 0.5g.
void GUIManager::RenderHelpTextOption(std::vector<ChildEvent>& option, float size, bool big, float shift,
                                      glm::vec2 bPos, bool reverse, float offset, std::function<void(int)> onClick) {
  const float g = guiX;
  const int count = int(option.size());
  std::optional<ChildEvent> pressed;
  int pressedIndex = -1;
  for (int n = 0; n < count; ++n) {
    int i = reverse ? count - 1 - n : n;
    ChildEvent& a = option[size_t(i)];
    if (a.hide) continue;
    // A non-zero number overwrites the stored text on every draw, so a name set by hand lasts only
    // while its number is 0.
    if (a.nameNum != 0) a.name = Localization::GetText(a.nameNum);
    if (a.descriptionNum != 0) a.description = Localization::GetText(a.descriptionNum);
    engine::GUIStyle style = skin->button;
    if (a.font) style.font = a.font;
    style.textColor = a.color * currectColor;
    // A row of answers is centred in the window, however many there are.
    float f = (big || count == 1) ? 0.5f : 0.5f * float(count);
    // The place in a row follows the index in the list, so a hidden answer leaves its gap. Three
    // answers start at HalfW() - 1.75g and stand 3.5g / 3 apart.
    float d = (i == 0 || big) ? 0.0f : g * size * float(i);
    float x = HalfW() - g * size * f + d;
    bool help = !a.description.empty();
    float h = (a.cbs != 0 ? a.cbs : 0.5f) * g;
    float w = g * size - (help ? kMetrics.helpButton * g : 0.0f);
    float y = bPos.y + shift;
    // Button is called first, so the answer is still drawn while buttonClick holds presses back.
    // Of several presses the first one drawn counts.
    if (Gui().Button({x, y, w, h}, a.name, style) && !buttonClick && !pressed) {
      pressed = a;
      pressedIndex = i;
    }
    if (help && Gui().Button({x + w, y, kMetrics.helpButton * g, h}, "?", skin->button))
      ShowAbout(a.name, a.description, a.descriptionClose);
    if (big)
      shift += (reverse ? -1.0f : 1.0f) * (h + offset);
    else if (a.cbs != 0)
      shift += (reverse ? -1.0f : 1.0f) * (a.cbs - 0.5f) * g;
  }
  // The answer is handled once the row is drawn: it may replace the answers themselves.
  if (pressed) {
    if (EventsCont* events = EventsCont::use()) events->ChildEventStart(*pressed);
    // The index is the answer's place in option, not its place in the drawing order.
    if (onClick) onClick(pressedIndex);
  }
}

// Shows the centre picture between two faint neighbours, or a step of the slide between two such
// states. In a slide to the left, farLeftTex stands in the left neighbour's place and farRightTex
// enters from the right; a slide to the right mirrors this.
void GUIManager::DrawPictures(float top) {
  const float g = guiX;
  const float cx = HalfW() - g, lx = HalfW() - 1.5f * g, rx = HalfW() - 0.5f * g;
  const float k = lerpTexture;
  if (currentAnimDirection == DirectionLerp::Force || k == 0) {
    DrawTextureWithAlpha(leftTex, lx, top, 0.25f);
    DrawTextureWithAlpha(rightTex, rx, top, 0.25f);
    DrawTextureWithAlpha(cTex, cx, top, 1, cTexSizeX);
    return;
  }
  const float dir = currentAnimDirection == DirectionLerp::Left ? -1.0f : 1.0f;
  // Half a unit is the distance between neighbouring places, so at k = 1 each picture has reached
  // the next place. Halfway to the left, the old centre and the coming one both have alpha 0.625.
  const float move = dir * k * 0.5f * g;
  if (currentAnimDirection == DirectionLerp::Left) {
    DrawTextureWithAlpha(farRightTex, rx + 0.5f * g + move, top, 0.25f * k);  // comes in from the edge
    DrawTextureWithAlpha(farLeftTex, lx + move, top, 0.25f - 0.25f * k);      // leaves
    DrawTextureWithAlpha(cTex, cx + move, top, 1 - 0.75f * k, cTexSizeX);     // dims
    DrawTextureWithAlpha(rightTex, rx + move, top, 0.25f + 0.75f * k);        // becomes the centre
  } else {
    DrawTextureWithAlpha(farLeftTex, lx - 0.5f * g + move, top, 0.25f * k);
    DrawTextureWithAlpha(farRightTex, rx + move, top, 0.25f - 0.25f * k);
    DrawTextureWithAlpha(cTex, cx + move, top, 1 - 0.75f * k, cTexSizeX);
    DrawTextureWithAlpha(leftTex, lx + move, top, 0.25f + 0.75f * k);
  }
}

// Replaces only the alpha of the current colour and restores the colour afterwards. The factor
// narrows the picture around its middle: 0.5 draws it g wide, starting 0.5g further right, still
// 2g high. A factor of 0 counts as 1.
void GUIManager::DrawTextureWithAlpha(const engine::TexturePtr& tex, float x, float y, float alpha, float factor) {
  if (!tex || alpha <= 0.01f) return;
  const float g = guiX;
  if (factor == 0) factor = 1;
  Color c = Gui().color;
  Color faded = c;
  faded.a = alpha;
  Gui().color = faded;
  Gui().DrawTexture({x + (1 - factor) * g, y, 2 * g * factor, 2 * g}, tex);
  Gui().color = c;
}

// Picks the level to draw: submenu and submenu2 are indexes into the nested lists, and a negative
// one means that level is not entered. The entries are collected as pointers, so changes
// MenuRenderer makes reach the menu itself.
void GUIManager::DrawMainMenu() {
  std::vector<PlayerAction*> entries;
  if (submenu < 0) {
    for (auto& e : menuButtons) entries.push_back(&e);
    MenuRenderer(entries, Localization::GetText(80), menuSc);
    return;
  }
  // An index past the end closes the level, and nothing is drawn until the next call.
  if (size_t(submenu) >= menuButtons.size()) {
    submenu = submenu2 = -1;
    return;
  }
  MenuAction& top = menuButtons[size_t(submenu)];
  if (submenu2 < 0) {
    for (auto& e : top.submenu) entries.push_back(&e);
    MenuRenderer(entries, top.name, top.sc);
    return;
  }
  if (size_t(submenu2) >= top.submenu.size()) {
    submenu2 = -1;
    return;
  }
  MenuAction2& second = top.submenu[size_t(submenu2)];
  for (auto& e : second.submenu) entries.push_back(&e);
  MenuRenderer(entries, second.name, second.sc);
}

// Draws one menu level and handles its input. Rows are counted over visible entries only, and sc
// belongs to the menu, so each list keeps its own scroll position.
void GUIManager::MenuRenderer(std::vector<PlayerAction*>& v, const std::string& title,
                              std::shared_ptr<ScrollController>& sc) {
  const float g = guiX;
  // 1. The window fits the visible entries.
  int n = int(std::count_if(v.begin(), v.end(), [](const PlayerAction* e) { return !e->hide; }));
  float y = RenderCenterWindow(float(std::min(std::max(n, 0), menuYSize + 1)), title);
  // Another menu than last frame's: no entry is picked by the keys yet.
  if (title != keyMenu_ || n != keyMenuSize_) {
    keyMenu_ = title;
    keyMenuSize_ = n;
    keyRow_ = -1;
  }
  // 2. A long menu scrolls by dragging, by the wheel over it and by its arrows.
  const bool scrolling = n - 1 > menuYSize;
  // The window holds menuYSize + 1 rows. With menuYSize 7 and 12 entries the last top row is 4,
  // showing rows 4 to 11; scrolling begins at 9 entries.
  const float lastTop = float(std::max(0, n - menuYSize - 1));  // the value that shows the last row
  if (scrolling) {
    if (!sc) sc = std::make_shared<ScrollController>();
    // Scroll works on the negated value, here between -4 and 0 for 12 entries, hence both minus
    // signs.
    sc->value = -sc->Scroll(1, -sc->value, {float(menuYSize - n + 1), 0}, 15, false);
    const Rect column{HalfW() - 2 * g, 0, 4 * g, float(engine::Screen::height())};
    if (float notches = Gui().TakeWheel(column); notches != 0 && WindowOpened())
      sc->value = std::clamp(std::round(sc->value - notches), 0.0f, lastTop);
  }
  // 3. Contents once the window is open.
  if (!WindowOpened()) return;
  BackButton(y);
  if (scrolling) {
    // The arrows go to whole rows even after a drag has stopped between two: from 2.4, down leads
    // to 3 and up to 2.
    if (sc->value < lastTop && arrowDownSprite &&
        Gui().Button({HalfW() - 0.15f * g, y + kMetrics.listRowPitch * g * float(menuYSize + 2),
                      kMetrics.scrollArrow * g, kMetrics.scrollArrow * g},
                     arrowDownSprite, skinTr->button))
      sc->value = std::min(std::floor(sc->value) + 1, lastTop);
    if (sc->value > 0 && arrowUpSprite &&
        Gui().Button({HalfW() + 1.45f * g, y - 0.65f * g, kMetrics.scrollArrow * g, kMetrics.scrollArrow * g},
                     arrowUpSprite, skinTr->button))
      sc->value = std::max(std::ceil(sc->value) - 1, 0.0f);
  }
  // The arrow keys pick an entry, Enter presses it.
  if (n > 0) {
    // The first Down picks the top entry and the first Up the last one; after that the choice
    // stops at the ends.
    if (Gui().TakeKey(engine::Key::Down)) keyRow_ = keyRow_ < 0 ? 0 : std::min(keyRow_ + 1, n - 1);
    if (Gui().TakeKey(engine::Key::Up)) keyRow_ = keyRow_ < 0 ? n - 1 : std::max(keyRow_ - 1, 0);
    // Scrolls just far enough to show the picked row: with menuYSize 7, row 9 moves the top from 0
    // to 2.
    if (scrolling && keyRow_ >= 0) {
      if (float(keyRow_) < sc->value)
        sc->value = float(keyRow_);
      else if (float(keyRow_) > sc->value + float(menuYSize))
        sc->value = float(keyRow_ - menuYSize);
    }
  }
  const bool enter = keyRow_ >= 0 && Gui().TakeKey(engine::Key::Enter);
  // 4-6. The entries.
  int r = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    PlayerAction& entry = *v[i];
    if (entry.hide) continue;
    float value = scrolling ? sc->value : 0;
    Rect row{HalfW() - 1.75f * g, y + float(r) * kMetrics.menuRowPitch * g - value * kMetrics.menuRowPitch * g,
             3.5f * g, kMetrics.rowHeight * g};
    // Rows not fully in view are drawn cut off and take no press. r must still advance, or the
    // rows after them would move up.
    if (scrolling && (float(r) < value - 0.1f || float(r) > value + float(menuYSize))) {
      RenderPartialButton(row, float(r), *sc, menuYSize);
      ++r;
      continue;
    }
    engine::GUIStyle style = skin->button;
    if (entry.font) style.font = entry.font;
    style.textColor = entry.enabled ? entry.textColor * currectColor : Color{0.7f, 0.7f, 0.7f, 1};
    const bool picked = r == keyRow_;
    if (picked) {
      style.textColor = Color{1, 0.85f, 0.35f, 1} * currectColor;
      style.fontStyle = engine::FontStyle::Bold;
    }
    if (entry.aboutNum != 0) {
      row.width = 3 * g;
      if (Gui().Button({row.x + row.width, row.y, kMetrics.helpButton * g, kMetrics.helpButton * g}, "?",
                       skin->button)) {
        ShowAbout(entry);
        return;
      }
    }
    if (entry.nameNum != 0) entry.name = Localization::GetText(entry.nameNum);
    if (Gui().Button(row, entry.name, style) || (picked && enter)) {
      keyRow_ = -1;
      ButtonClick();
      SendEntryMessage(entry);
      // The submenu index is i, the place in the full list, because r leaves out hidden entries.
      // An entry that opens a submenu does not reset the menu, even with resetMenu set.
      if (entry.nextSelect != 0) {
        if (submenu == -1)
          submenu = int(i);
        else
          submenu2 = int(i);
      } else if (entry.resetMenu) {
        ResetMenu();
      }
      if (entry.eventsNum != 0 && cont) cont->EventStart(entry.eventsNum);
      return;  // the menu may have changed under the loop
    }
    ++r;
  }
}

// An entry without a controller sends its message to this object. A path that finds no object is
// logged, while a message nobody receives tells the player so.
void GUIManager::SendEntryMessage(PlayerAction& entry) {
  if (entry.message.empty()) return;
  engine::GameObject* receiver =
      entry.controller.empty() ? gameObject() : engine::GameObject::FindByPath(entry.controller);
  if (!receiver) {
    engine::Log::Error("The menu entry " + entry.name + " names no receiver at " + entry.controller);
    return;
  }
  if (!receiver->SendMessage(entry.message, entry.messageNum)) NotInTheGameYet(entry.message);
}

// Draws the visible part of a row at the list's edge. With the top at 2.4 and ySize 7, row 2 keeps
// its lower 0.6 and row 10 its upper 0.4; row 1 is out of view and is skipped.
void GUIManager::RenderPartialButton(Rect rect, float r, const ScrollController& sc, int ySize) {
  const float v = sc.value;
  float k = -1;
  if (v - 1 <= r && r <= v + float(ySize)) {
    k = std::clamp(r - v + 1, 0.0f, 1.0f);
    rect.y += rect.height * (1 - k);
    rect.height *= k;
  } else if (v - 0.1f <= r && r <= v + float(ySize) + 1) {
    k = std::clamp(v - r + float(ySize) + 1, 0.0f, 1.0f);
    rect.height *= k;
  }
  if (k < 0) return;
  Color c = Gui().color;
  Color faded = c;
  faded.a = k;
  Gui().color = faded;
  // The cut-off row has no label, and its press result is ignored.
  Gui().Button(rect, "", skin->button);
  faded.a = 1;
  Gui().color = faded;
}

void GUIManager::BackButton(float y) {
  const float g = guiX;
  // The size test comes before the lookup, so without the arrow picture no button is drawn.
  if (guiTex.size() > kArrowBack &&
      Gui().Button({HalfW() - 1.75f * g, y - 0.7f * g, 0.5f * g, 0.5f * g}, guiTex[kArrowBack], skinTr->button))
    Back();
}

}  // namespace quillow

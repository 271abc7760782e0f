/*
 * Immediate-mode controls: the caller draws each widget anew between BeginFrame and EndFrame and
 * gets the click or the edited text back from that same call. Between frames only ids are
 * remembered, for the held button and the focused field, so a control must produce the same id
 * every frame. BeginFrame sorts out what the pointer did, the controls claim presses, keys and
 * wheel in drawing order, first come first served, and EndFrame drops stale focus. What was drawn
 * is kept for one more frame, which PointerOver needs.
 */
#include "engine/Gui.h"

#include <algorithm>
#include <cstring>

#include "engine/RichText.h"

namespace engine {

namespace {

// Stands in for real input between frames, so input_ is never null and never points at a caller's
// object that may be gone.
const InputState& NoInput() {
  static const InputState none;
  return none;
}

// Salts that keep a button, a picture button and a text field with the same name apart.
enum Salt : uint64_t { kButton = 1, kPicture = 2, kField = 3, kNamedField = 4 };

uint64_t Hash(uint64_t salt, std::string_view s) {
  // The salt goes into the start value, which lets Fit pass its size and wrap flag the same way.
  uint64_t h = 14695981039346656037ull ^ (salt * 0x9E3779B97F4A7C15ull);  // FNV-1a
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Bytes of the form 10xxxxxx follow a UTF-8 lead byte. "é" is C3 A9, and skipping A9 makes it
// count as one character.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t CountChars(std::string_view s) {
  return size_t(std::count_if(s.begin(), s.end(), [](unsigned char c) { return !IsContinuation(c); }));
}

// The bytes of the first maxChars characters (all of them for a negative limit), so that a
// cut never splits a character.
size_t PrefixBytes(std::string_view s, int maxChars) {
  if (maxChars < 0) return s.size();
  int n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(s[i])) continue;
    // For "aéb" and a limit of 2 this returns 3 at the "b": one byte for "a" and two for "é".
    if (n == maxChars) return i;
    ++n;
  }
  return s.size();
}

void PopChar(std::string& s) {
  while (!s.empty() && IsContinuation(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

void AppendUtf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s.push_back(char(c));
  } else if (c < 0x800) {
    s.push_back(char(0xC0 | (c >> 6)));
    s.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+2022, for instance, becomes E2 80 A2: the top four bits, then two groups of six.
    s.push_back(char(0xE0 | (c >> 12)));
    s.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(char(0x80 | (c & 0x3F)));
  } else {
    s.push_back(char(0xF0 | (c >> 18)));
    s.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    s.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(char(0x80 | (c & 0x3F)));
  }
}

// Typed text goes on the end of the field's text; '\b' takes its last character off.
// Control characters (a line feed in a one-line field) and stray UTF-8 bytes are dropped,
// and characters beyond the limit are not taken.
void ApplyTyped(std::string& value, std::string_view typed, int maxChars) {
  // Kept in step with value below, so the text is not counted again for each typed character.
  size_t count = CountChars(value);
  for (size_t i = 0; i < typed.size();) {
    const unsigned char c = typed[i];
    size_t len = 1;
    if (c >= 0xC0)
      while (len < 4 && i + len < typed.size() && IsContinuation(typed[i + len])) ++len;
    if (c == '\b') {
      // The check keeps a backspace in an empty field from wrapping the unsigned count.
      if (!value.empty()) {
        PopChar(value);
        --count;
      }
    } else if (c >= 0x20 && c != 0x7F && !IsContinuation(c) && (maxChars < 0 || count < size_t(maxChars))) {
      value.append(typed.substr(i, len));
      ++count;
    }
    i += len;
  }
}

// The largest rectangle of the picture's aspect inside r, centred.
Rect FitInside(const Rect& r, const Texture& t) {
  // An empty picture or rectangle has no usable aspect and would divide by zero, so r comes back
  // as it is.
  if (t.width <= 0 || t.height <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float aspect = float(t.width) / float(t.height);
  if (aspect > r.width / r.height) {
    // A 200x100 picture in a 100x100 rectangle has aspect 2 against 1, so it becomes 100x50, moved
    // down by 25.
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
  }
  const float w = r.height * aspect;
  return {r.x + (r.width - w) / 2, r.y, w, r.height};
}

constexpr Rect kWholePicture{0, 0, 1, 1};

}  // namespace

Gui::Gui(std::unique_ptr<GuiBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullGuiBackend>()),
      defaultSkin_(MakeDefaultSkin()),
      input_(&NoInput()) {
  // A copy, so changes made to skin leave defaultSkin_ as it was built.
  skin = std::make_shared<GUISkin>(defaultSkin_);
  seen_.reserve(128);
}

Gui::~Gui() = default;

void Gui::BeginFrame(const InputState& input) {
  input_ = &input;
  seen_.clear();
  fieldsDrawn_ = 0;
  nextName_.clear();
  downTaken_ = focusedDrawn_ = focusAsked_ = false;
  press_.reset();
  // After the reset the swap also empties pressNext_, so a requested press lasts for one frame,
  // whether or not a button takes it.
  press_.swap(pressNext_);
  drawingCount_ = 0;
  covered_.clear();
  wheelTaken_ = false;
  keysTaken_ = 0;

  // A release ends the press of the button held since an earlier frame; a press that starts
  // and ends within this frame is settled by the button it lands on.
  releasing_ = 0;
  // The release belongs to an earlier press if it came before this frame's press or if there was
  // none. This must read active_ before the next line clears it.
  if (input.pointerWentUp() && (input.releasedBeforePressed() || !input.pointerWentDown())) releasing_ = active_;
  if (input.pointerWentUp() || input.pointerWentDown()) active_ = 0;
  // A press decides the focus anew: the field it lands on takes it, or none does.
  if (input.pointerWentDown()) {
    focused_ = 0;
    focusedName_.clear();
  }
  backend_->BeginFrame();
}

void Gui::EndFrame() {
  // A focused field that was not drawn loses the focus. A FocusControl call in this frame holds
  // it, since the field may have been drawn before the call or may first appear next frame.
  if (!focusAsked_ && !focusedDrawn_) {
    focused_ = 0;
    focusedName_.clear();
  }
  press_.reset();
  input_ = &NoInput();
  // The records are reused from frame to frame, so a steady frame allocates nothing.
  drawing_.resize(drawingCount_);
  // drawn_ now holds the finished frame, and the older records come back to be overwritten.
  drawing_.swap(drawn_);
  drawingCount_ = 0;
  covered_.swap(lastCovered_);
  covered_.clear();
  backend_->EndFrame();
}

// A second call before the next frame replaces the first.
void Gui::PressNextFrame(std::string_view label) { pressNext_.emplace(label); }

uint64_t Gui::NextId(uint64_t base) {
  // The first control with a given base gets it unchanged, and each repeat is moved on by another
  // step, so two "OK" buttons differ. Their ids follow drawing order: if the first is left out,
  // the second inherits its id.
  const auto before = std::count(seen_.begin(), seen_.end(), base);
  seen_.push_back(base);
  const uint64_t id = base + uint64_t(before) * 0x9E3779B97F4A7C15ull;
  // 0 means no control in active_, focused_ and releasing_, so it is never given out.
  return id ? id : 1;
}

bool Gui::TakePressFor(std::string_view label) {
  if (!press_) return false;
  // "Play" also matches a label "<b>Play</b>". Stripping is tried only when the label holds a '<'.
  if (*press_ != label && (label.find('<') == label.npos || *press_ != StripRichText(label))) return false;
  // Used up, so a second button with the same label is not pressed too.
  press_.reset();
  return true;
}

bool Gui::ButtonBehaviour(uint64_t id, const Rect& rect, std::string_view label, GuiControlState& state) {
  state = GuiControlState::Normal;
  // A disabled button leaves before claiming anything, so a press on it stays open to a control
  // drawn later at the same place.
  if (!enabled) return false;
  const InputState& in = *input_;
  const bool over = rect.Contains(in.pointer());
  const bool releasedOver = rect.Contains(in.pointerUpAt());
  bool pressed = false;
  if (releasing_ == id) {
    releasing_ = 0;
    // A press counts only if the pointer is let go over the button; dragging off and releasing
    // cancels it.
    pressed = releasedOver;
  }
  // Where buttons overlap, the first one drawn takes the press.
  if (in.pointerWentDown() && !downTaken_ && rect.Contains(in.pointerDownAt())) {
    downTaken_ = true;
    if (in.pointerHeld())
      active_ = id;
    else
      pressed = pressed || releasedOver;  // down and up again within this frame: a tap
  }
  if (TakePressFor(label)) pressed = true;
  if (active_ == id)
    state = over ? GuiControlState::Active : GuiControlState::Hover;
  else if (over && active_ == 0)
    state = GuiControlState::Hover;
  return pressed;
}

Color Gui::Tint(Color c) const {
  c = c * color;
  if (!enabled) c.a *= 0.5f;
  return c;
}

TextFit Gui::Fit(const GUIStyle& style, std::string_view text, const Rect& inner) {
  const int size = style.fontSize > 0 ? style.fontSize : kDefaultFontSize;
  // Size 14 gives 29 with word wrap and 28 without, so the two never share a start value.
  uint64_t key = Hash(uint64_t(size) * 2 + (style.wordWrap ? 1 : 0), text);
  for (float v : {inner.width, inner.height}) {
    uint32_t bits;
    // The float's bits are copied out, since reading it through an integer pointer would be
    // undefined.
    std::memcpy(&bits, &v, sizeof bits);
    key = (key ^ bits) * 1099511628211ull;
  }
  key ^= uint64_t(style.fontStyle) << 60;
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;
  // Texts that keep changing, such as a counter, would grow the cache without end. Dropping it
  // costs only new measurements.
  if (fits_.size() > 4096) fits_.clear();
  const TextFit fit = FitText(size, {inner.width, inner.height}, style.wordWrap,
                              [&](int s, float wrapWidth) { return backend_->MeasureText(style, text, s, wrapWidth); });
  fits_.emplace(key, fit);
  return fit;
}

// Records the widget for PointerOver, reports it, then draws its background and its text. The
// caller must have set w.style, which is read without a check.
void Gui::Draw(const GuiWidget& w, std::string_view text) {
  if (drawingCount_ == drawing_.size()) drawing_.emplace_back();
  DrawnWidget& d = drawing_[drawingCount_++];
  d.kind = w.kind;
  d.rect = w.rect;
  // Found by what the player reads: the text without its tags.
  AssignReadText(d.text, w.text, w.style && w.style->richText);
  d.picture.assign(w.texture ? std::string_view(w.texture->name) : std::string_view());
  d.enabled = w.enabled;
  backend_->OnWidget(w);
  if (w.style->background) {
    backend_->DrawBox(w.rect, *w.style, Tint(Color{}), w.state);
    // A box or label with a background hides what lies behind it, so its area counts for
    // PointerOver though the widget itself does not.
    if (w.kind == GuiWidgetKind::Box || w.kind == GuiWidgetKind::Label) covered_.push_back(w.rect);
  }
  if (text.empty()) return;
  const Rect inner = w.style->padding.Inset(w.rect);
  // A text field shows what is typed as it is; other texts fit their widget.
  if (w.kind == GuiWidgetKind::TextField || w.kind == GuiWidgetKind::PasswordField) {
    backend_->DrawText(inner, text, *w.style, w.color);
    return;
  }
  // On a button or a box the text keeps clear of the rounded edge as well.
  Rect room = inner;
  if (w.kind == GuiWidgetKind::Button || w.kind == GuiWidgetKind::Box) {
    // An inner height of 40 gives a margin of 4, leaving 32 to fit the text in; below 20 the
    // margin stays at 2. It only affects the fitted size, as the text is still drawn into inner.
    const float margin = std::max(2.0f, 0.1f * room.height);
    room.height -= 2 * margin;
    room.width -= 2 * margin;
  }
  const TextFit fit = Fit(*w.style, text, room);
  const int size = w.style->fontSize > 0 ? w.style->fontSize : kDefaultFontSize;
  if (fit.size == size && fit.wrap == w.style->wordWrap) {
    backend_->DrawText(inner, text, *w.style, w.color);
    return;
  }
  // A copy, because the style belongs to the caller and is used for other widgets too.
  GUIStyle fitted = *w.style;
  fitted.fontSize = fit.size;
  fitted.wordWrap = fit.wrap;
  backend_->DrawText(inner, text, fitted, w.color);
}

void Gui::Cover(const Rect& area) { covered_.push_back(area); }

bool Gui::PointerOver(glm::vec2 point) const {
  // Buttons and text fields take the pointer; a bare label does not.
  auto onControl = [&](std::span<const DrawnWidget> widgets) {
    return std::ranges::any_of(widgets, [&](const DrawnWidget& w) {
      return w.kind != GuiWidgetKind::Label && w.kind != GuiWidgetKind::Box && w.rect.Contains(point);
    });
  };
  auto onArea = [&](const std::vector<Rect>& areas) {
    return std::ranges::any_of(areas, [&](const Rect& r) { return r.Contains(point); });
  };
  // In mid-frame the current list is incomplete, so the last frame's is asked as well. Only
  // drawingCount_ records are valid; those behind them are left from an earlier frame.
  return onControl(drawn_) || onControl({drawing_.data(), drawingCount_}) || onArea(lastCovered_) || onArea(covered_);
}

float Gui::TakeWheel(const Rect& area) {
  const float notches = input_->wheel();
  if (notches == 0 || wheelTaken_ || !area.Contains(input_->pointer())) return 0;
  // Taken once per frame, so of two nested areas under the pointer only the first to ask scrolls.
  wheelTaken_ = true;
  return notches;
}

bool Gui::TakeKey(Key key) {
  // One bit per key in an unsigned, so key values must stay below 32.
  const unsigned bit = 1u << unsigned(key);
  if (!input_->keyDown(key) || (keysTaken_ & bit)) return false;
  keysTaken_ |= bit;
  return true;
}

void Gui::Label(const Rect& rect, std::string_view text) { Label(rect, text, Skin().label); }

void Gui::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
  GuiWidget w{.kind = GuiWidgetKind::Label,
              .rect = rect,
              .text = text,
              .style = &style,
              .color = Tint(style.textColor * contentColor),
              .enabled = enabled};
  Draw(w, text);
}

void Gui::Box(const Rect& rect, std::string_view text) { Box(rect, text, Skin().box); }

void Gui::Box(const Rect& rect, std::string_view text, const GUIStyle& style) {
  GuiWidget w{.kind = GuiWidgetKind::Box,
              .rect = rect,
              .text = text,
              .style = &style,
              .color = Tint(style.textColor * contentColor),
              .enabled = enabled};
  Draw(w, text);
}

bool Gui::Button(const Rect& rect, std::string_view text) { return Button(rect, text, Skin().button); }

bool Gui::Button(const Rect& rect, std::string_view text, const GUIStyle& style) {
  GuiWidget w{.kind = GuiWidgetKind::Button,
              .rect = rect,
              .text = text,
              .style = &style,
              .color = Tint(style.textColor * contentColor),
              .enabled = enabled};
  // The id is drawn even for a disabled button, which keeps the numbering of equal labels steady.
  // This also fills w.state, so it has to come before Draw.
  const bool pressed = ButtonBehaviour(NextId(Hash(kButton, text)), rect, text, w.state);
  Draw(w, text);
  return pressed;
}

bool Gui::Button(const Rect& rect, const TexturePtr& picture) { return Button(rect, picture, Skin().button); }

bool Gui::Button(const Rect& rect, const TexturePtr& picture, const GUIStyle& style) {
  // The picture's name serves as the label, for the id and for PressNextFrame. Without a picture
  // the button still works, under an empty name.
  const std::string_view name = picture ? std::string_view(picture->name) : std::string_view();
  GuiWidget w{.kind = GuiWidgetKind::Button,
              .rect = rect,
              .texture = picture.get(),
              .style = &style,
              .color = Tint(contentColor),
              .enabled = enabled};
  const bool pressed = ButtonBehaviour(NextId(Hash(kPicture, name)), rect, name, w.state);
  // With no text this draws the background only; the picture then goes on top, inside the padding.
  Draw(w, {});
  if (picture) backend_->DrawTexture(FitInside(style.padding.Inset(rect), *picture), *picture, kWholePicture, w.color);
  return pressed;
}

std::string Gui::TextField(const Rect& rect, std::string_view text, int maxLength) {
  return Field(rect, text, maxLength, Skin().textField, nullptr);
}

std::string Gui::TextField(const Rect& rect, std::string_view text, int maxLength, const GUIStyle& style) {
  return Field(rect, text, maxLength, style, nullptr);
}

std::string Gui::PasswordField(const Rect& rect, std::string_view text, char32_t maskChar, int maxLength) {
  return Field(rect, text, maxLength, Skin().textField, &maskChar);
}

std::string Gui::PasswordField(const Rect& rect, std::string_view text, char32_t maskChar, int maxLength,
                               const GUIStyle& style) {
  return Field(rect, text, maxLength, style, &maskChar);
}

// Returns the text after this frame's typing. The text is not kept here, so the caller must pass
// the result back in next frame or the edit is lost.
std::string Gui::Field(const Rect& rect, std::string_view text, int maxLength, const GUIStyle& style,
                       const char32_t* mask) {
  // An unnamed field is known by its place among the fields of the frame, so one appearing before
  // it shifts its id and the focus with it. A named field keeps its id wherever it is drawn.
  const uint64_t id = nextName_.empty() ? NextId(Hash(kField, {}) + uint64_t(fieldsDrawn_) * 0xBF58476D1CE4E5B9ull)
                                        : NextId(Hash(kNamedField, nextName_));
  ++fieldsDrawn_;
  // The limit holds for the caller's text too, not only for what is typed.
  std::string value(text.substr(0, PrefixBytes(text, maxLength)));
  const InputState& in = *input_;
  if (enabled && in.pointerWentDown() && !downTaken_ && rect.Contains(in.pointerDownAt())) {
    downTaken_ = true;
    focused_ = id;
    focusedName_ = nextName_;
  }
  if (focused_ == id) {
    focusedDrawn_ = true;
    // A disabled field keeps the focus but takes no typing.
    if (enabled) ApplyTyped(value, in.typed(), maxLength);
  }
  // The name holds for one field only; left in place it would pass to the next.
  nextName_.clear();

  std::string_view shown = value;
  if (mask) {
    mask_.clear();
    // One mask character per character, not per byte, so "né" shows two. The buffer is a member
    // because shown still points into it during the drawing below.
    for (size_t n = CountChars(value); n > 0; --n) AppendUtf8(mask_, *mask);
    shown = mask_;
  }
  GuiWidget w{.kind = mask ? GuiWidgetKind::PasswordField : GuiWidgetKind::TextField,
              .rect = rect,
              .text = shown,
              .style = &style,
              .color = Tint(style.textColor * contentColor),
              .state = focused_ == id ? GuiControlState::Focused : GuiControlState::Normal,
              .enabled = enabled};
  Draw(w, shown);
  if (w.state == GuiControlState::Focused && enabled) DrawCaret(style.padding.Inset(rect), shown, style, w.color);
  return value;
}

void Gui::DrawCaret(const Rect& inner, std::string_view shown, const GUIStyle& style, Color color) {
  // Typing goes at the end of the text, so the caret stands right after its last character.
  const int size = style.fontSize > 0 ? style.fontSize : kDefaultFontSize;
  const float textWidth = shown.empty() ? 0.0f : backend_->MeasureText(style, shown, size, 0).x;
  const float height = std::min(inner.height, backend_->MeasureText(style, "|", size, 0).y);
  const float width = std::max(1.0f, float(size) / 12);
  // The alignment counts row by row, three to a row: 4 is column 1, row 1, the centre.
  const int column = int(style.alignment) % 3, row = int(style.alignment) / 3;
  float x = inner.x + textWidth;
  // Centred text of width 40 in a field of 100 starts at 30, so the caret goes to 70.
  if (column == 1) x = inner.x + (inner.width + textWidth) / 2;
  if (column == 2) x = inner.x + inner.width;
  // Text wider than the field would push the caret out, so it stops at the right edge.
  x = std::min(x, inner.x + inner.width - width);
  float y = inner.y;
  if (row == 1) y = inner.y + (inner.height - height) / 2;
  if (row == 2) y = inner.y + inner.height - height;
  const glm::vec2 a{x, y}, b{x + width, y}, c{x + width, y + height}, d{x, y + height};
  backend_->DrawTriangle(a, b, c, color);
  backend_->DrawTriangle(a, c, d, color);
}

void Gui::DrawTexture(const Rect& rect, const TexturePtr& texture, ScaleMode mode) {
  if (!texture) return;
  Rect r = rect;
  Rect uv = kWholePicture;
  const Texture& t = *texture;
  // With an empty picture or rectangle the aspects cannot be worked out, so the picture is
  // stretched, as it also is in a mode not handled below.
  if (t.width > 0 && t.height > 0 && rect.width > 0 && rect.height > 0) {
    const float pictureAspect = float(t.width) / float(t.height);
    const float rectAspect = rect.width / rect.height;
    if (mode == ScaleMode::ScaleToFit) {
      r = FitInside(rect, t);
    } else if (mode == ScaleMode::ScaleAndCrop) {
      if (pictureAspect > rectAspect) {
        // A 200x100 picture in a square gives 0.5, so x becomes 0.25 and the middle half of the
        // picture fills the rectangle.
        uv.width = rectAspect / pictureAspect;
        uv.x = (1 - uv.width) / 2;
      } else {
        uv.height = pictureAspect / rectAspect;
        uv.y = (1 - uv.height) / 2;
      }
    }
  }
  DrawTextureWithTexCoords(r, texture, uv);
}

void Gui::DrawTextureWithTexCoords(const Rect& rect, const TexturePtr& texture, const Rect& texCoords) {
  if (!texture) return;
  GuiWidget w{.kind = GuiWidgetKind::Texture,
              .rect = rect,
              .texture = texture.get(),
              .texCoords = texCoords,
              .color = Tint(Color{}),
              .enabled = enabled};
  // Reported to the backend but not recorded through Draw, so a plain picture does not count for
  // PointerOver.
  backend_->OnWidget(w);
  backend_->DrawTexture(rect, *texture, texCoords, w.color);
}

void Gui::DrawTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color fill) {
  backend_->DrawTriangle(a, b, c, Tint(fill));
}

void Gui::SetNextControlName(std::string_view name) { nextName_.assign(name); }

void Gui::FocusControl(std::string_view name) {
  focusAsked_ = true;
  focusedName_.assign(name);
  // The same hash Field uses for a named field, so the first field of that name matches. An empty
  // name takes the focus away.
  focused_ = name.empty() ? 0 : Hash(kNamedField, name);
  // Mirrors the replacement of 0 in NextId, without which such a name could never be focused.
  if (focused_ == 0 && !name.empty()) focused_ = 1;
}

float Gui::CalcHeight(const GUIStyle& style, std::string_view text, float width) const {
  return backend_->CalcHeight(style, text, width);
}

}  // namespace engine

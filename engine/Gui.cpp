#include "engine/Gui.h"

#include <algorithm>

namespace engine {

namespace {

const InputState& NoInput() {
  static const InputState none;
  return none;
}

// Salts that keep a button, a picture button and a text field with the same name apart.
enum Salt : uint64_t { kButton = 1, kPicture = 2, kField = 3, kNamedField = 4 };

uint64_t Hash(uint64_t salt, std::string_view s) {
  uint64_t h = 14695981039346656037ull ^ (salt * 0x9E3779B97F4A7C15ull);  // FNV-1a
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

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
  size_t count = CountChars(value);
  for (size_t i = 0; i < typed.size();) {
    const unsigned char c = typed[i];
    size_t len = 1;
    if (c >= 0xC0)
      while (len < 4 && i + len < typed.size() && IsContinuation(typed[i + len])) ++len;
    if (c == '\b') {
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
  if (t.width <= 0 || t.height <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float aspect = float(t.width) / float(t.height);
  if (aspect > r.width / r.height) {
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
  press_.swap(pressNext_);
  drawingCount_ = 0;

  // A release ends the press of the button held since an earlier frame; a press that starts
  // and ends within this frame is settled by the button it lands on.
  releasing_ = 0;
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
  if (!focusAsked_ && !focusedDrawn_) {
    focused_ = 0;
    focusedName_.clear();
  }
  press_.reset();
  input_ = &NoInput();
  // The records are reused from frame to frame, so a steady frame allocates nothing.
  drawing_.resize(drawingCount_);
  drawing_.swap(drawn_);
  backend_->EndFrame();
}

void Gui::PressNextFrame(std::string_view label) { pressNext_.emplace(label); }

uint64_t Gui::NextId(uint64_t base) {
  const auto before = std::count(seen_.begin(), seen_.end(), base);
  seen_.push_back(base);
  const uint64_t id = base + uint64_t(before) * 0x9E3779B97F4A7C15ull;
  return id ? id : 1;
}

bool Gui::TakePressFor(std::string_view label) {
  if (!press_ || *press_ != label) return false;
  press_.reset();
  return true;
}

bool Gui::ButtonBehaviour(uint64_t id, const Rect& rect, std::string_view label, GuiControlState& state) {
  state = GuiControlState::Normal;
  if (!enabled) return false;
  const InputState& in = *input_;
  const bool over = rect.Contains(in.pointer());
  const bool releasedOver = rect.Contains(in.pointerUpAt());
  bool pressed = false;
  if (releasing_ == id) {
    releasing_ = 0;
    pressed = releasedOver;
  }
  if (in.pointerWentDown() && !downTaken_ && rect.Contains(in.pointerDownAt())) {
    downTaken_ = true;
    if (in.pointerHeld()) active_ = id;
    else pressed = pressed || releasedOver;  // down and up again within this frame: a tap
  }
  if (TakePressFor(label)) pressed = true;
  if (active_ == id) state = over ? GuiControlState::Active : GuiControlState::Hover;
  else if (over && active_ == 0) state = GuiControlState::Hover;
  return pressed;
}

Color Gui::Tint(Color c) const {
  c = c * color;
  if (!enabled) c.a *= 0.5f;
  return c;
}

void Gui::Draw(const GuiWidget& w, std::string_view text) {
  if (drawingCount_ == drawing_.size()) drawing_.emplace_back();
  DrawnWidget& d = drawing_[drawingCount_++];
  d.kind = w.kind;
  d.rect = w.rect;
  d.text.assign(w.text);
  d.picture.assign(w.texture ? std::string_view(w.texture->name) : std::string_view());
  d.enabled = w.enabled;
  backend_->OnWidget(w);
  if (w.style->background) backend_->DrawBox(w.rect, *w.style, Tint(Color{}), w.state);
  if (!text.empty()) backend_->DrawText(w.style->padding.Inset(w.rect), text, *w.style, w.color);
}

void Gui::Label(const Rect& rect, std::string_view text) { Label(rect, text, Skin().label); }

void Gui::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
  GuiWidget w{.kind = GuiWidgetKind::Label, .rect = rect, .text = text, .style = &style,
              .color = Tint(style.textColor * contentColor), .enabled = enabled};
  Draw(w, text);
}

void Gui::Box(const Rect& rect, std::string_view text) { Box(rect, text, Skin().box); }

void Gui::Box(const Rect& rect, std::string_view text, const GUIStyle& style) {
  GuiWidget w{.kind = GuiWidgetKind::Box, .rect = rect, .text = text, .style = &style,
              .color = Tint(style.textColor * contentColor), .enabled = enabled};
  Draw(w, text);
}

bool Gui::Button(const Rect& rect, std::string_view text) { return Button(rect, text, Skin().button); }

bool Gui::Button(const Rect& rect, std::string_view text, const GUIStyle& style) {
  GuiWidget w{.kind = GuiWidgetKind::Button, .rect = rect, .text = text, .style = &style,
              .color = Tint(style.textColor * contentColor), .enabled = enabled};
  const bool pressed = ButtonBehaviour(NextId(Hash(kButton, text)), rect, text, w.state);
  Draw(w, text);
  return pressed;
}

bool Gui::Button(const Rect& rect, const TexturePtr& picture) { return Button(rect, picture, Skin().button); }

bool Gui::Button(const Rect& rect, const TexturePtr& picture, const GUIStyle& style) {
  const std::string_view name = picture ? std::string_view(picture->name) : std::string_view();
  GuiWidget w{.kind = GuiWidgetKind::Button, .rect = rect, .texture = picture.get(), .style = &style,
              .color = Tint(contentColor), .enabled = enabled};
  const bool pressed = ButtonBehaviour(NextId(Hash(kPicture, name)), rect, name, w.state);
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

std::string Gui::Field(const Rect& rect, std::string_view text, int maxLength, const GUIStyle& style, const char32_t* mask) {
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
    if (enabled) ApplyTyped(value, in.typed(), maxLength);
  }
  nextName_.clear();

  std::string_view shown = value;
  if (mask) {
    mask_.clear();
    for (size_t n = CountChars(value); n > 0; --n) AppendUtf8(mask_, *mask);
    shown = mask_;
  }
  GuiWidget w{.kind = mask ? GuiWidgetKind::PasswordField : GuiWidgetKind::TextField, .rect = rect, .text = shown,
              .style = &style, .color = Tint(style.textColor * contentColor),
              .state = focused_ == id ? GuiControlState::Focused : GuiControlState::Normal, .enabled = enabled};
  Draw(w, shown);
  return value;
}

void Gui::DrawTexture(const Rect& rect, const TexturePtr& texture, ScaleMode mode) {
  if (!texture) return;
  Rect r = rect;
  Rect uv = kWholePicture;
  const Texture& t = *texture;
  if (t.width > 0 && t.height > 0 && rect.width > 0 && rect.height > 0) {
    const float pictureAspect = float(t.width) / float(t.height);
    const float rectAspect = rect.width / rect.height;
    if (mode == ScaleMode::ScaleToFit) {
      r = FitInside(rect, t);
    } else if (mode == ScaleMode::ScaleAndCrop) {
      if (pictureAspect > rectAspect) {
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
  GuiWidget w{.kind = GuiWidgetKind::Texture, .rect = rect, .texture = texture.get(), .texCoords = texCoords,
              .color = Tint(Color{}), .enabled = enabled};
  backend_->OnWidget(w);
  backend_->DrawTexture(rect, *texture, texCoords, w.color);
}

void Gui::SetNextControlName(std::string_view name) { nextName_.assign(name); }

void Gui::FocusControl(std::string_view name) {
  focusAsked_ = true;
  focusedName_.assign(name);
  focused_ = name.empty() ? 0 : Hash(kNamedField, name);
  if (focused_ == 0 && !name.empty()) focused_ = 1;
}

float Gui::CalcHeight(const GUIStyle& style, std::string_view text, float width) const {
  return backend_->CalcHeight(style, text, width);
}

}  // namespace engine

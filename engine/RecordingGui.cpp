/*
 * Records the widgets of a frame instead of drawing them, so that tests can look them up and act
 * on them. The backend fills one buffer during the frame and swaps it with the last one at the
 * end. RecordingGui searches the recorded calls by text or texture name, and feeds taps and typing
 * into an InputState, where the next frame picks them up.
 */
#include "engine/RecordingGui.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/RichText.h"

namespace engine {

void RecordingGuiBackend::BeginFrame() { count_ = 0; }

void RecordingGuiBackend::EndFrame() {
  // Swapping keeps the old entries and their string storage for reuse. A buffer can therefore hold
  // more entries than were recorded, and the counts say how many are valid.
  current_.swap(last_);
  lastCount_ = count_;
  count_ = 0;
}

void RecordingGuiBackend::OnWidget(const GuiWidget& w) {
  // The entry may be left from an earlier frame, so every field has to be set or cleared below.
  if (count_ == current_.size()) current_.emplace_back();
  RecordedCall& c = current_[count_++];
  c.kind = w.kind;
  c.rect = w.rect;
  // Tests look texts up as a player reads them, without their markup.
  AssignReadText(c.text, w.text, w.style && w.style->richText);
  c.color = w.color;
  if (w.texture)
    c.texture.assign(w.texture->name);
  else
    c.texture.clear();
  c.texCoords = w.texCoords;
  // Cleared here because DrawBox fills it in only if a box with a background follows.
  c.background.clear();
  c.fontSize = w.style ? w.style->fontSize : 0;
  c.fontStyle = w.style ? w.style->fontStyle : FontStyle::Normal;
  c.padding = w.style ? w.style->padding : RectOffset{};
  c.enabled = w.enabled;
  c.focused = w.state == GuiControlState::Focused;
}

void RecordingGuiBackend::DrawBox(const Rect&, const GUIStyle& style, Color, GuiControlState) {
  // A box belongs to the widget announced just before it.
  if (count_ > 0 && style.background) current_[count_ - 1].background.assign(style.background->name);
}

namespace {

bool IsButton(const RecordedCall& c) { return c.kind == GuiWidgetKind::Button; }
bool IsPictureButton(const RecordedCall& c) { return IsButton(c) && !c.texture.empty(); }

}  // namespace

// The base class owns the backend; recorder_ only points at it, and the cast holds because it was
// created right here.
RecordingGui::RecordingGui(InputState* input) : Gui(std::make_unique<RecordingGuiBackend>()), input_(input) {
  recorder_ = static_cast<RecordingGuiBackend*>(&backend());
}

// The input given at construction wins over the running engine's.
InputState& RecordingGui::Feed() {
  if (input_) return *input_;
  Engine* engine = Engine::TryGet();
  if (!engine) throw std::logic_error("RecordingGui: no input to feed (no engine runs)");
  return engine->input();
}

bool RecordingGui::HasText(std::string_view text) const {
  return std::ranges::any_of(calls(), [&](const Call& c) { return c.text == text; });
}

bool RecordingGui::HasButton(std::string_view label) const {
  return std::ranges::any_of(calls(), [&](const Call& c) { return IsButton(c) && c.text == label; });
}

// Text goes before pictures: a texture name is tried only when no call has the label as its text.
const RecordingGui::Call* RecordingGui::Find(std::string_view label) const {
  auto all = calls();
  auto it = std::ranges::find_if(all, [&](const Call& c) { return c.text == label; });
  if (it == all.end())
    it = std::ranges::find_if(all, [&](const Call& c) { return !c.texture.empty() && c.texture == label; });
  return it == all.end() ? nullptr : &*it;
}

// The pointers lead into the recorded calls, so use them before later frames overwrite those.
std::vector<const RecordingGui::Call*> RecordingGui::Buttons() const {
  std::vector<const Call*> out;
  for (const Call& c : calls())
    if (IsButton(c)) out.push_back(&c);
  return out;
}

std::vector<std::string> RecordingGui::ButtonLabels() const {
  std::vector<std::string> out;
  for (const Call& c : calls())
    if (IsButton(c)) out.push_back(IsPictureButton(c) ? c.texture : c.text);
  return out;
}

// A picture button answers to its texture name only, not to its text. The result says whether an
// enabled button of that label was recorded, not whether the press had an effect.
bool RecordingGui::Press(std::string_view label) {
  const bool drawn = std::ranges::any_of(calls(), [&](const Call& c) {
    return IsButton(c) && c.enabled && (IsPictureButton(c) ? c.texture == label : c.text == label);
  });
  if (drawn) PressNextFrame(label);
  return drawn;
}

// Feeds a whole tap, press and release, so the next frame sees both edges. The tap is fed even
// when the result is false, which means that no enabled button or text field was recorded at the
// point.
bool RecordingGui::PressAt(glm::vec2 point) {
  InputState& input = Feed();
  input.MovePointer(point);
  input.PressPointer();
  input.ReleasePointer();
  return std::ranges::any_of(calls(), [&](const Call& c) {
    const bool takesPointer =
        IsButton(c) || c.kind == GuiWidgetKind::TextField || c.kind == GuiWidgetKind::PasswordField;
    return takesPointer && c.enabled && c.rect.Contains(point);
  });
}

void RecordingGui::Type(std::string_view text) { Feed().TypeText(text); }

void RecordingGui::Backspace(int times) {
  InputState& input = Feed();
  for (int i = 0; i < times; ++i) input.Backspace();
}

}  // namespace engine

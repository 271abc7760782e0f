#include "engine/RecordingGui.h"

#include <algorithm>

namespace engine {

void RecordingGui::BeginFrame() { current_.clear(); }

void RecordingGui::EndFrame() {
  last_ = std::move(current_);
  current_.clear();
  pressLabel_.reset();
  pressPoint_.reset();
}

void RecordingGui::Label(const Rect& rect, const std::string& text) { current_.push_back({Kind::Label, rect, text, color}); }

bool RecordingGui::Button(const Rect& rect, const std::string& text) {
  current_.push_back({Kind::Button, rect, text, color});
  if (pressLabel_ && *pressLabel_ == text) {
    pressLabel_.reset();
    return true;
  }
  if (pressPoint_ && rect.Contains(*pressPoint_)) {
    pressPoint_.reset();
    return true;
  }
  return false;
}

bool RecordingGui::HasText(const std::string& text) const {
  return std::any_of(last_.begin(), last_.end(), [&](const Call& c) { return c.text == text; });
}

bool RecordingGui::HasButton(const std::string& label) const {
  return std::any_of(last_.begin(), last_.end(), [&](const Call& c) { return c.kind == Kind::Button && c.text == label; });
}

bool RecordingGui::Press(const std::string& label) {
  if (!HasButton(label)) return false;
  pressLabel_ = label;
  return true;
}

bool RecordingGui::PressAt(glm::vec2 point) {
  pressPoint_ = point;
  return true;
}

}  // namespace engine

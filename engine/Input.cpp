/*
 * Collects input events in pending_ as they arrive, and BeginFrame hands them over as one
 * snapshot, frame_, that stays fixed while the frame runs. Presses, keys, wheel and text last
 * until EndFrame clears them; the pointer's position and held state carry over. The static Input
 * functions read the current engine's InputState.
 */
#include "engine/Input.h"

#include "engine/Engine.h"

namespace engine {

void InputState::MovePointer(glm::vec2 position) { pending_.pointer = position; }

void InputState::PressPointer() {
  if (pending_.held) return;
  pending_.held = true;
  pending_.down = true;
  pending_.downAt = pending_.pointer;
}

void InputState::ReleasePointer() {
  if (!pending_.held) return;
  pending_.held = false;
  // True only when the batch's first edge is a release, so release then press between two frames
  // differs from a quick tap (press then release), which leaves it false.
  if (!pending_.up && !pending_.down) pending_.upFirst = true;
  pending_.up = true;
  pending_.upAt = pending_.pointer;
}

void InputState::PressBack() { pending_.back = true; }

void InputState::PressKey(Key key) { pending_.keys |= 1u << unsigned(key); }

void InputState::TurnWheel(float notches) { pending_.wheel += notches; }

void InputState::TypeText(std::string_view utf8) { pending_.typed.append(utf8); }

// Shares the typed string so order survives: a, backspace, b arrives as "a\bb".
void InputState::Backspace() { pending_.typed.push_back('\b'); }

// Drops control bytes, so a pasted '\b' can't delete text; the unsigned cast lets UTF-8 bytes from
// 0x80 up through.
void InputState::Paste(std::string_view utf8) {
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) pending_.typed.push_back(c);
}

void InputState::ClearEdges(Snapshot& s) {
  s.down = s.up = s.upFirst = s.back = false;
  s.keys = 0;
  s.wheel = 0;
  s.typed.clear();
}

void InputState::BeginFrame() {
  frame_.pointer = pending_.pointer;
  frame_.downAt = pending_.downAt;
  frame_.upAt = pending_.upAt;
  frame_.held = pending_.held;
  frame_.down = pending_.down;
  frame_.up = pending_.up;
  frame_.upFirst = pending_.upFirst && pending_.down;
  frame_.back = pending_.back;
  frame_.keys = pending_.keys;
  frame_.wheel = pending_.wheel;
  // Swapping keeps both buffers, so typing allocates nothing frame after frame.
  frame_.typed.swap(pending_.typed);
  // Must follow the swap: it empties the old frame's text now in pending_.
  ClearEdges(pending_);
}

void InputState::EndFrame() { ClearEdges(frame_); }

namespace {

const InputState& Current() {
  static const InputState none;
  Engine* engine = Engine::TryGet();
  return engine ? engine->input() : none;
}

}  // namespace

glm::vec2 Input::mousePosition() { return Current().pointer(); }
glm::vec2 Input::pointerDownAt() { return Current().pointerDownAt(); }
bool Input::GetMouseButton(int button) { return button == 0 && Current().pointerHeld(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Current().pointerWentDown(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Current().pointerWentUp(); }
bool Input::BackKeyDown() { return Current().backDown(); }
bool Input::GetKeyDown(Key key) { return Current().keyDown(key); }
float Input::mouseWheel() { return Current().wheel(); }
const std::string& Input::inputString() { return Current().typed(); }

}  // namespace engine

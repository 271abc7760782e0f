#include "app/ScriptPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>

#include "app/RoomRenderer.h"
#include "app/SdlGuiBackend.h"
#include "app/SdlWindow.h"
#include "app/Summary.h"
#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/RecordingGui.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "game/controller/Cont.h"

namespace app {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// Frames a start may take to reach the room (the loading frames take no time).
constexpr int kStartFrames = 600;
constexpr float kLoadingFrameTime = 0.05f;  // a frame of the loading scene
// Steps of the pointer between the two ends of a drag, one frame each.
constexpr int kDragSteps = 10;
// How long a picture waits for the room's pictures to arrive.
constexpr auto kPictureWait = std::chrono::seconds(10);
// How many of the drawn buttons or texts a failure lists.
constexpr size_t kListed = 12;

using Kind = ScriptStep::Kind;

bool TakesPointer(const engine::DrawnWidget& w) {
  using K = engine::GuiWidgetKind;
  return w.enabled && (w.kind == K::Button || w.kind == K::TextField || w.kind == K::PasswordField);
}

std::string ButtonName(const engine::DrawnWidget& w) { return w.text.empty() ? w.picture : w.text; }

// "a", "b", ... for a failure's message, at most kListed of them.
template <class Pick>
std::string Listing(const std::vector<engine::DrawnWidget>& drawn, Pick pick) {
  std::string out;
  size_t n = 0;
  for (const auto& w : drawn) {
    std::string name = pick(w);
    if (name.empty()) continue;
    if (name.find('\n') != name.npos) name = name.substr(0, name.find('\n')) + "...";
    if (n++ == kListed) {
      out += ", ...";
      break;
    }
    out += (out.empty() ? "\"" : ", \"") + name + "\"";
  }
  return out.empty() ? "none" : out;
}

class Player {
 public:
  explicit Player(const ScriptRun& run) : run_(run) {}
  ~Player() { Quit(); }

  // The game opened anew, its clock standing at `at` (none: where the game set it).
  bool Start(std::optional<engine::DateTime> at, std::string& error);
  bool Play(const ScriptStep& step, std::string& error);
  // The player quits: the game's quit callbacks save it.
  void Quit();
  bool Picture(const std::string& path, std::string& error);

 private:
  engine::Engine& Game() { return *engine_; }
  bool Running(std::string& error);
  // One frame of dt seconds: the clock moves on with it. In the window the frame is drawn
  // and, when `picture` is given, written to that file before it is shown.
  bool Frame(float dt, std::string& error, const std::string* picture = nullptr);
  bool Frames(long n, std::string& error);
  glm::vec2 OnScreen(float x, float y) const;
  bool Press(const std::string& label, std::string& error);
  bool Expect(const std::string& text, std::string& error);

  const ScriptRun& run_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<RoomRenderer> room_;
};

bool Player::Start(std::optional<engine::DateTime> at, std::string& error) {
  try {
    engine_ = run_.openGame();
  } catch (const std::exception& e) {
    error = std::string("the game could not be opened: ") + e.what();
    return false;
  }
  engine::Engine& game = Game();
  game.clock().SetManual(at ? *at : game.clock().LocalNow());
  if (run_.window) {
    game.SetGui(std::make_unique<engine::Gui>(
        std::make_unique<SdlGuiBackend>(run_.window->renderer(), game.config().assetsDir)));
    room_ = std::make_unique<RoomRenderer>(run_.window->renderer());
  } else {
    game.SetGui(std::make_unique<engine::RecordingGui>());
  }
  // The loading frames take no clock time, so that a script knows exactly how long it was away.
  game.scenes().LoadScene(0);
  for (int i = 0; i < kStartFrames; ++i) {
    if (!Frame(0.0f, error)) return false;
    const engine::Scene* scene = game.scenes().activeScene();
    const std::string name = scene ? scene->name() : "";
    const quillow::Cont* cont = quillow::Cont::use();
    if (name == "FreezeScene" || (name == "Main" && cont && cont->loaded)) return true;
  }
  error = "the game did not reach the room";
  return false;
}

void Player::Quit() {
  if (!engine_) return;
  engine_->Shutdown();
  room_.reset();
  engine_.reset();
}

bool Player::Running(std::string& error) {
  if (run_.stopRequested && run_.stopRequested()) {
    error = "interrupted";
    return false;
  }
  if (!engine_ || Game().shutDown()) {
    error = "the game has quit (away starts it again)";
    return false;
  }
  return true;
}

bool Player::Frame(float dt, std::string& error, const std::string* picture) {
  if (!Running(error)) return false;
  engine::Engine& game = Game();
  if (run_.window) {
    run_.window->FollowShape(game.screenOrientation);
    if (run_.window->Pump(game.input()).quit) {
      error = "the window was closed";
      return false;
    }
    game.screenWidth = run_.window->width();
    game.screenHeight = run_.window->height();
    run_.window->BeginFrame();
    room_->Draw(game);  // the room first; the interface is drawn over it during the frame
  }
  game.clock().Advance(dt);
  // The loading scene's steps take frame time even while the clock stands still.
  const engine::Scene* scene = game.scenes().activeScene();
  const bool loading = scene && scene->name() == "Loading" && !game.scenes().loadPending();
  game.Frame(loading ? std::max(dt, kLoadingFrameTime) : dt);
  if (run_.window) {
    run_.window->SetTextInput(game.gui().typing());
    if (picture && !run_.window->SaveScreenshot(*picture, error)) {
      error = "the picture could not be written: " + error;
      return false;
    }
    run_.window->Present();
  }
  // The game asked to quit (its menu's Quit): the program would save and end here.
  if (game.quitRequested()) game.Shutdown();
  return true;
}

bool Player::Frames(long n, std::string& error) {
  for (long i = 0; i < n; ++i)
    if (!Frame(kFrameTime, error)) return false;
  return true;
}

glm::vec2 Player::OnScreen(float x, float y) const {
  return {x * float(engine_->screenWidth) / kScriptWidth, y * float(engine_->screenHeight) / kScriptHeight};
}

bool Player::Press(const std::string& label, std::string& error) {
  const auto& drawn = Game().gui().drawn();
  const engine::DrawnWidget* button = nullptr;
  int found = 0;
  for (const auto& w : drawn) {
    if (w.kind != engine::GuiWidgetKind::Button || ButtonName(w) != label) continue;
    if (!button) button = &w;
    ++found;
  }
  if (!button) {
    error = "no button with this text (buttons drawn: " +
            Listing(drawn,
                    [](const engine::DrawnWidget& w) {
                      return w.kind == engine::GuiWidgetKind::Button ? ButtonName(w) : std::string();
                    }) +
            ")";
    return false;
  }
  if (found > 1) {
    error = std::to_string(found) + " buttons with this text";
    return false;
  }
  if (!button->enabled) {
    error = "the button is disabled";
    return false;
  }
  // A finger on the middle of the button. The first widget drawn under it takes the tap, so
  // a button drawn over another one cannot be pressed there: that is what a player meets too.
  const glm::vec2 at{button->rect.x + button->rect.width / 2, button->rect.y + button->rect.height / 2};
  for (const auto& w : drawn) {
    if (&w == button) break;
    if (TakesPointer(w) && w.rect.Contains(at)) {
      error = "the button lies under \"" + ButtonName(w) + "\", which takes the tap";
      return false;
    }
  }
  engine::InputState& input = Game().input();
  input.MovePointer(at);
  input.PressPointer();
  input.ReleasePointer();
  return Frame(kFrameTime, error);
}

bool Player::Expect(const std::string& text, std::string& error) {
  const auto& drawn = Game().gui().drawn();
  for (const auto& w : drawn)
    if (w.text.find(text) != std::string::npos) return true;
  error = "no text drawn contains this (texts drawn: " +
          Listing(drawn, [](const engine::DrawnWidget& w) { return w.text; }) + ")";
  return false;
}

bool Player::Picture(const std::string& path, std::string& error) {
  // Pictures of the room may still be on their way: frames of no time wait for them.
  const auto until = std::chrono::steady_clock::now() + kPictureWait;
  while (room_ && !room_->complete() && std::chrono::steady_clock::now() < until)
    if (!Frame(0.0f, error)) return false;
  return Frame(0.0f, error, &path);
}

bool Player::Play(const ScriptStep& step, std::string& error) {
  if (!engine_) {
    error = "the game did not start again";
    return false;
  }
  if (step.kind != Kind::Away && !Running(error)) return false;
  engine::InputState* input = &Game().input();
  switch (step.kind) {
    case Kind::Press:
      return Press(step.text, error);
    case Kind::Tap:
      input->MovePointer(OnScreen(step.at[0], step.at[1]));
      input->PressPointer();
      input->ReleasePointer();
      return Frame(kFrameTime, error);
    case Kind::Drag: {
      const glm::vec2 from = OnScreen(step.at[0], step.at[1]), to = OnScreen(step.at[2], step.at[3]);
      input->MovePointer(from);
      input->PressPointer();
      if (!Frame(kFrameTime, error)) return false;
      for (int i = 1; i <= kDragSteps; ++i) {
        input->MovePointer(from + (to - from) * (float(i) / kDragSteps));
        if (!Frame(kFrameTime, error)) return false;
      }
      input->ReleasePointer();
      return Frame(kFrameTime, error);
    }
    case Kind::Wheel:
      input->TurnWheel(float(step.count));
      return Frame(kFrameTime, error);
    case Kind::Key:
      if (step.text == "Backspace")
        input->Backspace();
      else if (step.text == "Up")
        input->PressKey(engine::Key::Up);
      else if (step.text == "Down")
        input->PressKey(engine::Key::Down);
      else if (step.text == "Left")
        input->PressKey(engine::Key::Left);
      else if (step.text == "Right")
        input->PressKey(engine::Key::Right);
      else if (step.text == "Enter")
        input->PressKey(engine::Key::Enter);
      else
        input->PressBack();  // Escape, the back key
      return Frame(kFrameTime, error);
    case Kind::Type:
      input->TypeText(step.text);
      return Frame(kFrameTime, error);
    case Kind::Frames:
      return Frames(step.count, error);
    case Kind::Wait:
      return Frames(std::lround(step.seconds / kFrameTime), error);
    case Kind::Away: {
      // Away from a game that quit by itself too: its clock still tells when that was.
      const engine::DateTime left = Game().clock().LocalNow();
      Quit();
      return Start(engine::AddSeconds(left, step.seconds), error);
    }
    case Kind::Expect:
      return Expect(step.text, error);
    case Kind::Shot:
      return Picture(step.text, error);
    case Kind::State:
      PrintSummary();
      return true;
  }
  return true;
}

}  // namespace

int PlayScript(const Script& script, const ScriptRun& run) {
  Player player(run);
  std::string error;
  if (!player.Start(std::nullopt, error)) {
    std::fprintf(stderr, "%s: %s\n", run.name.c_str(), error.c_str());
    return 1;
  }
  for (const ScriptStep& step : script.steps) {
    if (!player.Play(step, error)) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s:%d: %s: %s\n", run.name.c_str(), step.line, step.written.c_str(), error.c_str());
      return 1;
    }
  }
  if (!run.screenshot.empty() && !player.Picture(run.screenshot, error)) {
    std::fprintf(stderr, "%s: --screenshot %s: %s\n", run.name.c_str(), run.screenshot.c_str(), error.c_str());
    return 1;
  }
  player.Quit();
  return 0;
}

}  // namespace app

/*
 * Shows a card with a countdown over the whole interface and reports its course through the
 * callbacks of a Listener. Show starts the countdown, Update runs it down and OnGUI draws the card
 * with its close button. Every way out goes through End, which reports the card as completed or
 * skipped. GUIManager::platformOverlay is shared with the rest of the interface: the card sets it,
 * and finding it cleared means that the card was closed from outside.
 */
#include "game/ui/ThankYouCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Gui.h"
#include "engine/Time.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ScreenCentre.h"

namespace quillow {

namespace {

constexpr int kTitle = 4461, kBody = 4462, kCountdown = 4463, kClose = 4464;

}  // namespace

// The other two arguments are not used. The listener is stored and the flag set before the
// callback runs, so the callback already finds both in place. Each callback is optional.
void ThankYouCard::Initialize(const std::string&, bool, Listener listener) {
  listener_ = std::move(listener);
  initialized_ = true;
  if (listener_.initializationComplete) listener_.initializationComplete();
}

// There is nothing to fetch, so success is reported before the call returns.
void ThankYouCard::Load(const std::string&) {
  if (listener_.loaded) listener_.loaded();
}

void ThankYouCard::Show(const std::string&) {
  // A second request is refused and leaves the running card and its countdown as they are.
  if (showing_) {
    if (listener_.showFailed) listener_.showFailed("a card is already shown");
    return;
  }
  showing_ = true;
  left_ = kSeconds;
  // The room's interface waits under the card; the back key closes it.
  if (GUIManager* gui = GUIManager::use()) gui->platformOverlay = true;
  if (listener_.showStarted) listener_.showStarted();
}

void ThankYouCard::Close() {
  // Closing with 2 seconds left counts as skipped. With no card shown nothing happens, so the
  // listener hears of each end once.
  if (showing_) End(left_ <= 0 ? Completion::Completed : Completion::Skipped);
}

// The state is cleared before the callback, so a listener that calls Show from it is not refused.
void ThankYouCard::End(Completion how) {
  showing_ = false;
  left_ = 0;
  if (GUIManager* gui = GUIManager::use()) gui->platformOverlay = false;
  if (listener_.showCompleted) listener_.showCompleted(how);
}

void ThankYouCard::Update() {
  if (!showing_) return;
  // The back key took the card away before its time.
  if (GUIManager* gui = GUIManager::use(); gui && !gui->platformOverlay) {
    End(Completion::Skipped);
    return;
  }
  left_ = std::max(0.0f, left_ - engine::Time::deltaTime());
  if (left_ <= 0) End(Completion::Completed);
}

void ThankYouCard::OnGUI() {
  if (!showing_) return;
  GUIManager* gui = GUIManager::use();
  // Before the interface unit is known, 100 stands in, so the card never has zero size.
  const float g = GUIManager::guiX > 0 ? GUIManager::guiX : 100;
  // On a narrow screen the card shrinks to leave 0.2g free on each side.
  const float w = std::min(6.0f * g, 2 * HalfW() - 0.4f * g), h = 3.6f * g;
  const engine::Rect card{HalfW() - w / 2, HalfH() - h / 2, w, h};
  // The card is one of the game's own windows, over everything else of the interface.
  Gui().Cover({0, 0, 2 * HalfW(), 2 * HalfH()});
  if (gui) {
    gui->RenderWindow(card, 1, "");
  } else {
    Gui().Box(card, "");
  }
  Gui().color = {1, 1, 1, 1};
  engine::GUIStyle text = gui ? gui->TextStyle : engine::GUIStyle{};
  text.alignment = engine::TextAnchor::MiddleCenter;
  text.wordWrap = true;
  const float fontCoof = gui ? gui->fontCoof : 1;
  text.fontSize = int(fontCoof * 28 * g / 100);
  Gui().Label({card.x + 0.3f * g, card.y + 0.2f * g, w - 0.6f * g, 0.7f * g}, Localization::GetText(kTitle), text);
  text.fontSize = int(fontCoof * 20 * g / 100);
  Gui().Label({card.x + 0.3f * g, card.y + 0.9f * g, w - 0.6f * g, 1.2f * g}, Localization::GetText(kBody), text);
  // Rounded up, so 4.2 seconds shows 5, and 0 does not appear while time is left.
  const int seconds = int(std::ceil(left_));
  Gui().Label({card.x + 0.3f * g, card.y + 2.1f * g, w - 0.6f * g, 0.5f * g},
              FormatText(Localization::GetText(kCountdown), {std::to_string(seconds)}), text);
  const engine::Rect button{HalfW() - 1.2f * g, card.y + h - 0.85f * g, 2.4f * g, 0.65f * g};
  const bool pressed = gui && gui->skin ? Gui().Button(button, Localization::GetText(kClose), gui->skin->button)
                                        : Gui().Button(button, Localization::GetText(kClose));
  // Handled after all drawing, as Close resets the time the card was drawn with.
  if (pressed) Close();
}

}  // namespace quillow

#pragma once
// The interface pictures by name: their places in the menu manager's picture list
// (`GUIManager::guiTex`, read from data/content/ui/gui-textures.json, whose entry n is picture
// n). Each is named after the picture it holds; the unnamed places are kept only to hold the
// numbering together.
#include <cstddef>

namespace quillow {

enum GuiPicture : std::size_t {
  kNeedBar = 0,        // "gui/need-bar": the bar of a need, filled from the left
  kArrowBack = 1,      // "gui/arrow-back"
  kArrowForward = 2,   // "gui/arrow-forward"
  kFallingFast = 3,    // "gui/falling-fast"
  kRisingFast = 4,     // "gui/rising-fast"
  kListOpenLeft = 5,   // "gui/list-open-left"
  kInfo = 6,           // "gui/info"
  kOrder = 7,          // "gui/order": a parcel on its way
  kKnock = 9,          // "gui/knock": someone at the door
  kLoan = 10,          // "gui/loan"
  kWindowSummer = 11,  // "room/window-summer": the window's view
  kWindowWinter = 12,  // "room/window-winter"
  kWindow = 14,        // "gui/window": a menu's window
  kMoney = 15,         // "gui/money"
  kMiniButton = 16,    // "gui/mini-button"
  kAccount = 17,       // "gui/account"
  kConnector = 18,     // "gui/connector": the line that joins a list's rows
  kConnectorEnd = 19,  // "gui/connector-end"
  kSteady = 20,        // "gui/steady": a need that neither falls nor rises
  kPill = 21,          // "gui/pill"
  kMask = 25,          // "gui/mask"
  kTaskCircle = 26,    // "gui/task-circle"
  kTaskStrip = 27,     // "gui/task-strip"
  kTaskBanner = 28,    // "gui/task-banner"
  kSkipPoints = 30,    // "gui/skip-points"
};

}  // namespace quillow

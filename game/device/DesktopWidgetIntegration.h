#pragma once
// The character's state for desktop panels: after every save a small file beside the saves
// says how full, cheerful and content the character was and how fast each need was falling,
// so that `quillow --widget` can tell the state at any later moment without opening the game.
#include <array>
#include <string>

namespace quillow {

// What the panel file holds, in this order.
struct WidgetSaveData {
  double timestamp = 0;            // whole seconds since 1970-01-01 00:00 UTC when it was written
  std::array<double, 3> states{};  // the first three needs of the save
  std::array<double, 3> coof{};    // their falling rates per second at that moment
  int l = 0;                       // the difficulty level
  std::string sync;                // "login;;counter" (no password), empty without an account
};

class DesktopWidgetIntegration {
 public:
  // The file's name in the data folder.
  static constexpr const char* kFileName = "save.json";

  // Called at the end of every save with the saved text. Never stops the save: every
  // failure is logged and the game goes on.
  static void SaveDataForWidget(const std::string& json);

  // The panel record of a saved text at a moment (seconds since 1970, UTC), and the account
  // record with its password left out. Throws when the text is no save with three needs.
  static WidgetSaveData Build(const std::string& json, double timestamp, const std::string& accountRecord);
  static std::string Serialize(const WidgetSaveData& data);
  static std::string WithoutPassword(const std::string& accountRecord);
};

}  // namespace quillow

#pragma once
// The keys under which the game keeps its values in the settings store (through MainSave)
// and in the protected credential store. The stored names are the game's file format: a
// player's settings of an earlier version are read under the same names.
#include <string>

namespace quillow {

namespace SettingsKey {
inline const std::string kGame = "pl";                             // the stored game, as save text
inline const std::string kDate = "date";                           // the game clock at the last save
inline const std::string kVersion = "version";                     // the version that saved last
inline const std::string kLanguage = "lang";                       // the language chosen
inline const std::string kSound = "sound";                         // 1 music on, 0 off
inline const std::string kCityCoords = "cityCoords";               // the player's city for the day clock
inline const std::string kCity = "city";                           // the player's city, as typed or found
inline const std::string kWeather = "weather";                     // the last weather and its hour
inline const std::string kGraphicsLevel = "levelGraphics";         // the graphics level
inline const std::string kOrientation = "orientation";             // the screen's orientation
inline const std::string kPush = "push";                           // 1 reminders on this computer on
inline const std::string kUnreadableGame = "pl.unreadable";        // + ".<date>": a kept unreadable game
inline const std::string kUnreadableGames = "pl.unreadable.list";  // their keys, oldest first
}  // namespace SettingsKey

namespace CredentialKey {
inline const std::string kSync = "sync";  // the linked account's credential record
}  // namespace CredentialKey

}  // namespace quillow

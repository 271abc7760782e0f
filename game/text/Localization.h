#pragma once
// The numbered texts of the game. One instance lives for the whole process (it is made in
// the loading scene and kept across scene loads); it picks the language, reads that
// language's file from the folder "Language" once, and answers "line n" for everyone.
// It also owns the rules that turn numbers into words: durations, counted word forms, the
// gap between a number and its word, and the currency sign.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "game/data/SettingsKeys.h"
#include "game/text/Language.h"

namespace quillow {

// One entry of the settings menu's language list.
struct LanguageMenuEntry {
  std::string name;     // the text file's name
  std::string message;  // "SetLanguage"
  int messageNum = 0;   // its index in the list
  std::string font;     // set for the Russian entry: the first language's font
};

class Localization : public engine::Singleton<Localization> {
 public:
  static inline const std::string space = " ";
  static inline const std::string split = ";";
  static inline const std::string dot = ".";
  static inline const std::string comma = ",";
  static inline const std::string russian = "Russian";
  static inline const std::string japanese = "Japanese";
  static inline const std::string english = "English";
  static inline const std::string lang = SettingsKey::kLanguage;
  static inline const std::string currency = "\u20BD";

  // Word-form lines read by the duration writer.
  static constexpr int kYearsLine = 701;
  static constexpr int kDaysLine = 27;
  static constexpr int kHoursLine = 28;
  static constexpr int kMinutesLine = 29;
  static constexpr int kSecondsLine = 30;

  // Engine callbacks.
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;

  // Line v of the current file (1-based); empty for v <= 0, beyond the last line, or with
  // no Localization at all.
  static std::string GetText(int v);
  // Line v split on the first character of s. Callers pass only lines that exist in every
  // language file; a missing line gives an empty list.
  static std::vector<std::string> GetArray(int v, const std::string& s);
  // v seconds in words, e.g. "2 days, 3 hours, 5 minutes".
  std::string TextTimer(float v, bool dotStat, bool minutes = true, bool isGenitive = false) const;
  // The word form of v that fits the count n in the current language.
  static std::string TextCase(float n, const std::vector<std::string>& v, bool isGenitive = false);
  // The gap between a number and its word: none in Japanese.
  static std::string Space();
  static std::string CurrencySymbol();
  // langs[cLang]; an empty record while the list is empty.
  const Language& CurrentLanguage() const;

  // Chooses the language (stored, or from the device on a first start) and reads its file.
  void ResetPath();
  // The language files as the settings menu lists them, in folder order.
  std::vector<LanguageMenuEntry> GetLanguages() const;
  // Switches to entry v of that list and restarts the game through the loading scene, after
  // the game is saved as on quit by `saveBeforeRestart`.
  void SetLanguage(int v);
  // Set by the game controller: the text layer knows no game to save.
  static inline std::function<void()> saveBeforeRestart;

  // The device's system language, as a value of `Language::langs` ("Russian", "English").
  static std::string DeviceLanguage();
  // Tests pin the device language; std::nullopt reads the environment again.
  static void SetDeviceLanguageForTests(std::optional<std::string> value);

  std::vector<Language> langs;
  std::string folder = "Language";
  std::string saveName;
  int cLang = 0;
  std::vector<std::string> text;
  std::string currentFile;  // path of the loaded language file

 private:
  // The language file names of the folder, sorted, without ".txt".
  std::vector<std::string> ListFiles() const;
  std::string FilePath(const std::string& name) const;
  // The name of the language the loaded file speaks (drives the word-form rules).
  static std::string CurrentName();
};

}  // namespace quillow

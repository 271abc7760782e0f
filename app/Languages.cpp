/*
 * Lists the .txt files of a folder as language names and matches a requested name against them;
 * LanguageOption joins both steps and builds its error from the same list.
 */
#include "app/Languages.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace app {

std::vector<std::string> ShippedLanguages(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // With `ec`, a folder that cannot be opened yields an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> MatchLanguage(const std::string& wanted, const std::vector<std::string>& languages) {
  auto lower = [](std::string s) {
    // A plain char may be negative for non-ASCII bytes, which tolower does not accept, hence the
    // cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const std::string& name : languages)
    if (lower(name) == lower(wanted)) return name;
  return std::nullopt;
}

std::optional<std::string> LanguageOption(const std::string& wanted, const std::string& folder, std::string& error) {
  const auto languages = ShippedLanguages(folder);
  if (auto lang = MatchLanguage(wanted, languages)) return lang;
  error = "there is no language \"" + wanted + "\"; the game speaks: ";
  for (size_t i = 0; i < languages.size(); ++i) error += (i ? ", " : "") + languages[i];
  return std::nullopt;
}

}  // namespace app

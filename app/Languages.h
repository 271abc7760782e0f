#pragma once
// The languages the game ships: one text file per language in data/Language.
#include <optional>
#include <string>
#include <vector>

namespace app {

// The names of the language files in `folder` ("English", "Russian"), sorted.
std::vector<std::string> ShippedLanguages(const std::string& folder);
// The shipped language `wanted` names, its case ignored ("russian" is "Russian").
std::optional<std::string> MatchLanguage(const std::string& wanted, const std::vector<std::string>& languages);
// The language `--lang wanted` chooses among the files of `folder`; when none, `error` says
// so and names the languages there are.
std::optional<std::string> LanguageOption(const std::string& wanted, const std::string& folder, std::string& error);

}  // namespace app

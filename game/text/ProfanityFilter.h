#pragma once
// The small list of offensive words that names of the character and the pets are tested
// against. The words are content (data/content/profanity-*.json, one list per language);
// they are lower-cased when the list is built, and a name matches when its lower-cased text
// contains any of them anywhere, so a longer word around a listed one matches too.
#include <string>
#include <string_view>
#include <vector>

namespace quillow {

class ProfanityFilter {
 public:
  // Builds the list from the lists of each language (the content of the game's scene).
  static void SetWords(const std::vector<std::vector<std::string>>& lists);
  static const std::vector<std::string>& profanityWords() { return words(); }

  static bool ContainsProfanity(std::string_view text);

  // The text with its Latin and Cyrillic capitals made small; other characters stay.
  static std::string ToLower(std::string_view text);

 private:
  static std::vector<std::string>& words();
};

}  // namespace quillow

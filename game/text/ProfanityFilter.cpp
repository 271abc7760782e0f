#include "game/text/ProfanityFilter.h"

#include <algorithm>

namespace quillow {

std::vector<std::string>& ProfanityFilter::words() {
  static std::vector<std::string> list;
  return list;
}

void ProfanityFilter::SetWords(const std::vector<std::vector<std::string>>& lists) {
  std::vector<std::string> built;
  for (const auto& list : lists)
    for (const std::string& word : list)
      // An empty entry would be found in every name.
      if (!word.empty()) built.push_back(ToLower(word));
  words() = std::move(built);
}

bool ProfanityFilter::ContainsProfanity(std::string_view text) {
  if (text.empty()) return false;
  const std::string lower = ToLower(text);
  return std::ranges::any_of(words(), [&](const std::string& w) { return lower.find(w) != std::string::npos; });
}

std::string ProfanityFilter::ToLower(std::string_view text) {
  std::string r(text);
  for (size_t i = 0; i < r.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(r[i]);
    if (b0 >= 'A' && b0 <= 'Z') {
      r[i] = char(b0 + ('a' - 'A'));
      continue;
    }
    // Cyrillic capitals U+0400..U+042F are D0 80..D0 AF in UTF-8.
    if (b0 != 0xD0 || i + 1 >= r.size()) continue;
    const auto b1 = static_cast<unsigned char>(r[i + 1]);
    if (b1 >= 0x90 && b1 <= 0x9F) {
      r[i + 1] = char(b1 + 0x20);  // А..П -> а..п
    } else if (b1 >= 0xA0 && b1 <= 0xAF) {
      r[i] = char(0xD1);  // Р..Я -> р..я
      r[i + 1] = char(b1 - 0x20);
    } else if (b1 >= 0x80 && b1 <= 0x8F) {
      r[i] = char(0xD1);  // Ѐ..Џ (Ё among them) -> ѐ..џ
      r[i + 1] = char(b1 + 0x10);
    }
    ++i;
  }
  return r;
}

}  // namespace quillow

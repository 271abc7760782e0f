#pragma once
// A gettext message catalogue (.mo file) read straight from disk. libgeonames ships its
// city names in other languages this way, keyed by each city's geonames id; reading the
// file ourselves avoids switching the whole process's locale to get at them.

#include <string>
#include <string_view>
#include <unordered_map>

namespace qserver {

class TranslationCatalog {
 public:
  TranslationCatalog() = default;
  // An empty catalogue when the file is missing or not a catalogue.
  static TranslationCatalog Load(const std::string& path);

  // The translation, or empty text when there is none.
  std::string_view Find(std::string_view message) const;
  std::size_t Size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, std::string> entries_;
};

}  // namespace qserver

#pragma once
// The cities of libgeonames (about 24,000, with country, time zone and coordinates),
// found the way a player types them: in any case, without accents, with blanks or
// hyphens, in English or in Russian where the library's translations name the city,
// by the first letters when the game's short entry field cut a long name, and by a
// later word of the name ("petersburg"). The index is built once at start; the
// library's own search takes tens of milliseconds a query, too slow to serve.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qserver {

class TranslationCatalog;

struct City {
  std::string geonameId;
  std::string name;  // spelled in the language the player typed it in
  std::string country;
  std::string countryCode;
  std::string timezone;
  double latitude = 0;
  double longitude = 0;
  std::uint32_t population = 0;
};

class CityDirectory {
 public:
  // `localNames` gives other-language names by geonames id (may be empty).
  explicit CityDirectory(const TranslationCatalog& localNames);

  // The best match: an exact name first, then the most populous city whose name starts
  // with what was typed, then the most populous one with a later word that does.
  std::optional<City> Find(std::string_view typed) const;
  std::size_t Size() const { return cities_.size(); }

  // The form names are compared in: decomposed, accents dropped, case folded,
  // punctuation and runs of blanks turned into one blank.
  static std::string MatchKey(std::string_view text);

 private:
  struct Name {
    std::uint32_t city;
    bool local;  // the translated name, not the English one
  };
  City Spelled(const Name& name) const;
  const Name* MostPopulous(const std::vector<std::pair<std::string, Name>>& sorted, const std::string& prefix) const;

  std::vector<City> cities_;
  std::vector<std::string> localNames_;
  std::unordered_map<std::string, Name> exact_;
  std::vector<std::pair<std::string, Name>> byName_;  // sorted by key
  std::vector<std::pair<std::string, Name>> byWord_;  // a later word to the end of the key, sorted
};

}  // namespace qserver

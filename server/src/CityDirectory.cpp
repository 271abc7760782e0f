/*
 * Finds a city from what someone typed, in English or in the local spelling of the translation
 * catalog. The constructor loads the GeoNames cities once and builds three indexes from them:
 * whole names, sorted names and sorted later words. Names and typed text both go through MatchKey,
 * so they compare equal despite differences in case, accents or punctuation. Index entries refer
 * to cities by position, so cities_ and localNames_ must stay parallel and unchanged after
 * construction.
 */
#include "server/src/CityDirectory.h"

#include <geonames.h>

#include <algorithm>

#include "server/src/TranslationCatalog.h"

namespace qserver {

namespace {

// The child is a new reference that owns its string, so the text is copied before the reference is
// dropped. A child of another type gives an empty text.
std::string VariantText(GVariant* city, gsize index) {
  GVariant* child = g_variant_get_child_value(city, index);
  std::string text = g_variant_is_of_type(child, G_VARIANT_TYPE_STRING) ? g_variant_get_string(child, nullptr) : "";
  g_variant_unref(child);
  return text;
}

bool IsSeparator(gunichar c) {
  return g_unichar_isspace(c) || c == '-' || c == '_' || c == '.' || c == ',' || c == '\'' || c == '`' ||
         c == 0x2019 /* right single quote */ || c == 0x2010 || c == 0x2013 /* dashes */;
}

}  // namespace

// "São-Paulo " becomes "sao paulo": NFKD splits the accent from its letter, the mark is dropped,
// the hyphen turns into a space and case is folded last. Empty or invalid UTF-8 gives an empty
// key, which callers treat as no name.
std::string CityDirectory::MatchKey(std::string_view text) {
  if (text.empty() || !g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return {};
  gchar* decomposed = g_utf8_normalize(text.data(), static_cast<gssize>(text.size()), G_NORMALIZE_NFKD);
  if (!decomposed) return {};
  std::string stripped;
  bool blank = false;
  for (const gchar* p = decomposed; *p; p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    if (g_unichar_ismark(c)) continue;
    if (IsSeparator(c)) {
      // A separator is only noted here, and its space is written before the next character. Runs
      // therefore shrink to one space, and none is left at either end.
      blank = !stripped.empty();
      continue;
    }
    if (blank) stripped += ' ';
    blank = false;
    char buffer[6];
    stripped.append(buffer, static_cast<std::size_t>(g_unichar_to_utf8(c, buffer)));
  }
  g_free(decomposed);
  gchar* folded = g_utf8_casefold(stripped.data(), static_cast<gssize>(stripped.size()));
  std::string key = folded ? folded : "";
  g_free(folded);
  return key;
}

CityDirectory::CityDirectory(const TranslationCatalog& localNames) {
  const gint count = geonames_get_n_cities();
  cities_.reserve(static_cast<std::size_t>(std::max(count, 0)));
  localNames_.reserve(cities_.capacity());
  for (gint i = 0; i < count; ++i) {
    GeonamesCity* raw = geonames_get_city(i);
    City city;
    if (raw && g_variant_is_of_type(raw, G_VARIANT_TYPE("(sssssssudd)"))) {
      // The library's own record: (id, name, state code, state, country code,
      // country, time zone, population, latitude, longitude). Read directly: the
      // accessors translate names into the process's locale, and the English names
      // must stay English whatever locale the server runs in.
      const gchar *id, *name, *stateCode, *state, *countryCode, *country, *zone;
      guint32 population = 0;
      gdouble latitude = 0, longitude = 0;
      // The &s strings are borrowed from the record, so it must not be freed until the city has
      // been filled.
      g_variant_get(raw, "(&s&s&s&s&s&s&sudd)", &id, &name, &stateCode, &state, &countryCode, &country, &zone,
                    &population, &latitude, &longitude);
      city = City{id, name, country, countryCode, zone, latitude, longitude, population};
    } else if (raw) {
      // A record of another shape is read through the accessors, which have none for the id used
      // here; it comes from the first child.
      if (g_variant_n_children(raw) > 0) city.geonameId = VariantText(raw, 0);
      city.name = geonames_city_get_name(raw) ? geonames_city_get_name(raw) : "";
      city.country = geonames_city_get_country(raw) ? geonames_city_get_country(raw) : "";
      city.countryCode = geonames_city_get_country_code(raw) ? geonames_city_get_country_code(raw) : "";
      city.timezone = geonames_city_get_timezone(raw) ? geonames_city_get_timezone(raw) : "";
      city.latitude = geonames_city_get_latitude(raw);
      city.longitude = geonames_city_get_longitude(raw);
      city.population = geonames_city_get_population(raw);
    }
    if (raw) geonames_city_free(raw);
    std::string local(city.geonameId.empty() ? std::string_view{} : localNames.Find(city.geonameId));
    cities_.push_back(std::move(city));
    // Added even when empty, so that one index serves both vectors.
    localNames_.push_back(std::move(local));
  }

  // Files one spelling in all three indexes. "new york city" also puts "york city" and "city" into
  // byWord_, so a later word can be matched from its start. When two cities share a key, exact_
  // keeps the more populous one, and the earlier one on a tie.
  auto add = [&](const std::string& key, Name name) {
    if (key.empty()) return;
    byName_.emplace_back(key, name);
    for (auto blank = key.find(' '); blank != std::string::npos; blank = key.find(' ', blank + 1)) {
      byWord_.emplace_back(key.substr(blank + 1), name);
    }
    auto [slot, inserted] = exact_.emplace(key, name);
    if (!inserted && cities_[name.city].population > cities_[slot->second.city].population) slot->second = name;
  };
  for (std::uint32_t i = 0; i < cities_.size(); ++i) {
    add(MatchKey(cities_[i].name), Name{i, false});
    if (!localNames_[i].empty()) add(MatchKey(localNames_[i]), Name{i, true});
  }
  auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
  // MostPopulous searches by halves and needs this order.
  std::sort(byName_.begin(), byName_.end(), byKey);
  std::sort(byWord_.begin(), byWord_.end(), byKey);
}

// In sorted order, the keys that start with the prefix stand together from lower_bound on, so the
// scan stops at the first that doesn't. Null means no match; otherwise the pointer is into the
// given vector.
const CityDirectory::Name* CityDirectory::MostPopulous(const std::vector<std::pair<std::string, Name>>& sorted,
                                                       const std::string& prefix) const {
  const Name* best = nullptr;
  auto it = std::lower_bound(sorted.begin(), sorted.end(), prefix,
                             [](const auto& item, const std::string& k) { return item.first < k; });
  for (; it != sorted.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    if (!best || cities_[it->second.city].population > cities_[best->city].population) best = &it->second;
  }
  return best;
}

// Answers a copy under the spelling that matched, leaving the stored English name alone.
City CityDirectory::Spelled(const Name& name) const {
  City city = cities_[name.city];
  if (name.local) city.name = localNames_[name.city];
  return city;
}

std::optional<City> CityDirectory::Find(std::string_view typed) const {
  const std::string key = MatchKey(typed);
  if (key.empty()) return std::nullopt;
  if (auto found = exact_.find(key); found != exact_.end()) return Spelled(found->second);

  // Three letters at least, or "m" would name Mexico City.
  if (g_utf8_strlen(key.c_str(), -1) < 3) return std::nullopt;
  // The start of a full name wins over the start of a later word, even if the latter belongs to a
  // larger city.
  if (const Name* best = MostPopulous(byName_, key)) return Spelled(*best);
  if (const Name* best = MostPopulous(byWord_, key)) return Spelled(*best);
  return std::nullopt;
}

}  // namespace qserver

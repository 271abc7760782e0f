/*
 * Loads the table of weathers and picks one for a city and an hour. Loading checks each entry and
 * insists on a last one without conditions, which lets the choice always end in a name. A query
 * rounds the time down to the hour, works out local time, temperature, clouds, rain and fog from
 * formulas plus seeded noise, and then walks the table in order. Nothing is stored between
 * queries: the noise is recomputed from a hash of the city and the hour, so equal input gives
 * equal weather.
 */
#include "server/src/WeatherModel.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "server/src/CityDirectory.h"
#include "server/src/TextRules.h"
#include "server/src/TimeZoneCache.h"

namespace qserver {

namespace {

// The game's weather request keeps at most 19 characters of an answer.
constexpr std::size_t kMaxNameBytes = 19;

// The condition names a table may use. A name added here also needs its own branch in Variable, or
// it would silently read as the latitude.
const std::set<std::string>& Variables() {
  static const std::set<std::string> names{"hour", "temperature", "cloudiness", "precipitation", "fog", "absLatitude"};
  return names;
}

// Any name not matched above the last line yields absLatitude. FromJson refuses names outside
// Variables(), so for a loaded table that can only be "absLatitude" itself.
double Variable(const WeatherConditions& c, const std::string& name) {
  if (name == "hour") return c.hour;
  if (name == "temperature") return c.temperature;
  if (name == "cloudiness") return c.cloudiness;
  if (name == "precipitation") return c.precipitation;
  if (name == "fog") return c.fog;
  return c.absLatitude;
}

// A fixed hash rather than std::hash, whose result may differ between library builds. Changing a
// constant here changes the weather of the cities. The bytes are read as unsigned so that those
// above 127 do not spread a sign into the upper bits.
std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Scrambles the bits so that neighbouring inputs, such as knots 5 and 6, give unrelated values.
std::uint64_t Splitmix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// Smooth noise in [0, 1) over hours: random values at knots `spacing` hours apart,
// eased from one to the next, so the weather drifts rather than jumps.
double Noise(std::uint64_t seed, double hours, double spacing) {
  const double position = hours / spacing;
  const double knot = std::floor(position);
  const double t = position - knot;
  // The value at knot k, the same on each call. The shift keeps the top 53 bits, as many as a
  // double holds exactly, and dividing by 2 to the 53rd brings them below 1. The cast goes through
  // a signed integer because knots before 1970 are negative, and converting a negative double
  // straight to unsigned is undefined.
  auto at = [&](double k) {
    return static_cast<double>(Splitmix(seed ^ Splitmix(static_cast<std::uint64_t>(static_cast<std::int64_t>(k)))) >>
                               11) /
           9007199254740992.0;
  };
  // The curve is flat at both knots, so the slope does not break there. With hours 30 and spacing
  // 24, the position is 1.25, t is 0.25 and eased is 0.15625: still close to the value of knot 1.
  const double eased = t * t * (3 - 2 * t);
  return at(knot) + (at(knot + 1) - at(knot)) * eased;
}

struct LocalTime {
  int dayOfYear = 1;
  double hour = 0;
};

// The city's calendar day and clock time at a moment. If GLib cannot represent the moment, the
// defaults stay: day 1, hour 0.
LocalTime LocalTimeAt(const City& city, std::int64_t unixSeconds) {
  GTimeZone* zone = TimeZoneNamed(city.timezone);
  // Without a known zone, the sun's own time at that longitude.
  if (!zone) zone = TimeZoneOffsetHours(static_cast<int>(std::lround(city.longitude / 15.0)));
  GDateTime* utc = g_date_time_new_from_unix_utc(unixSeconds);
  GDateTime* local = utc ? g_date_time_to_timezone(utc, zone) : nullptr;
  LocalTime out;
  if (local) {
    out.dayOfYear = g_date_time_get_day_of_year(local);
    // The minutes matter even though callers pass a whole UTC hour: in a zone at +5:30, 09:00 UTC
    // is 14.5 here.
    out.hour = g_date_time_get_hour(local) + g_date_time_get_minute(local) / 60.0;
    g_date_time_unref(local);
  }
  if (utc) g_date_time_unref(utc);
  return out;
}

}  // namespace

WeatherModel WeatherModel::Load(const std::string& path) {
  return LoadFile(path, [](const std::string& text) { return FromJson(text); });
}

WeatherModel WeatherModel::FromJson(const std::string& text) {
  // The last argument turns parse exceptions off; bad text comes back as a discarded value, tested
  // next.
  const auto root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw std::runtime_error("not a JSON object");
  const auto list = root.find("weathers");
  if (list == root.end() || !list->is_array() || list->empty()) {
    throw std::runtime_error("\"weathers\" must be a list of weathers");
  }
  WeatherModel model;
  std::set<std::string> seen;
  for (const auto& item : *list) {
    if (!item.is_object()) throw std::runtime_error("every weather must be an object");
    WeatherKind kind;
    // A missing name reads as empty and is refused below; a missing altName is allowed.
    kind.name = item.value("name", "");
    kind.altName = item.value("altName", "");
    if (kind.name.empty() || kind.name.size() > kMaxNameBytes) {
      throw std::runtime_error("weather name \"" + kind.name + "\" must have 1 to 19 characters");
    }
    if (!seen.insert(kind.name).second) throw std::runtime_error("weather \"" + kind.name + "\" is listed twice");
    // Without "when" the conditions stay empty, which WeatherAt takes as holding at any hour.
    if (auto when = item.find("when"); when != item.end()) {
      if (!when->is_object()) throw std::runtime_error(kind.name + ": \"when\" must be an object");
      for (const auto& [name, range] : when->items()) {
        if (!Variables().count(name)) throw std::runtime_error(kind.name + ": unknown condition \"" + name + "\"");
        // Equal bounds pass and demand exactly that value; only a reversed pair is refused.
        if (!range.is_array() || range.size() != 2 || !range[0].is_number() || !range[1].is_number() ||
            range[0].get<double>() > range[1].get<double>()) {
          throw std::runtime_error(kind.name + ": \"" + name + "\" must be [lowest, highest]");
        }
        kind.when[name] = {range[0].get<double>(), range[1].get<double>()};
      }
    }
    model.kinds_.push_back(std::move(kind));
  }
  // The list was checked to be non-empty, so back() exists. An entry without conditions is also
  // accepted earlier in the table, but it hides those after it.
  if (!model.kinds_.back().when.empty()) {
    throw std::runtime_error("the last weather (\"" + model.kinds_.back().name +
                             "\") must have no conditions, so that every hour has a weather");
  }
  return model;
}

WeatherConditions WeatherModel::ConditionsAt(const City& city, std::chrono::system_clock::time_point when) const {
  // One reading per clock hour: the game asks again only when the hour changes.
  const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
  // Rounds down also before 1970, where % gives a negative remainder: -10 seconds becomes 3590
  // past the hour that starts at -3600. A plain remainder would give 0, the hour after.
  const std::int64_t hourStart = seconds - ((seconds % 3600) + 3600) % 3600;
  const double hours = static_cast<double>(hourStart) / 3600.0;
  const LocalTime local = LocalTimeAt(city, hourStart);
  // The id comes first, so two cities sharing a name but not an id have their own weather.
  const std::uint64_t seed = Fnv1a(city.geonameId.empty() ? city.name : city.geonameId);

  const double lat = city.latitude;
  const double absLat = std::fabs(lat);
  // +1 at the height of summer, -1 in deep winter, mirrored south of the equator.
  double season = std::cos(2 * std::numbers::pi * (local.dayOfYear - 200) / 365.25);
  // At latitude 0 the sign is of no effect, because both factors that multiply season are 0 there.
  if (lat < 0) season = -season;

  WeatherConditions c;
  c.hour = local.hour;
  c.absLatitude = absLat;
  // At latitude 50 the yearly mean is 10.75 and the swing 11.5, so the season moves it between
  // -0.75 and 22.25. The time of day adds up to 4 degrees either way, warmest at 15:00, and the
  // noise up to 4 more.
  const double yearly = 27.0 - 0.0065 * lat * lat;
  const double swing = 0.23 * absLat;
  const double daily = 4.0 * std::cos(2 * std::numbers::pi * (local.hour - 15.0) / 24.0);
  // The constant mixed into the seed differs for each quantity. With a shared seed, knot n would
  // hold the same value in all four, tying fog to rain and warmth.
  const double spell = (Noise(seed ^ 0x7465, hours, 24) - 0.5) * 8.0;
  c.temperature = yearly + swing * season + daily + spell;

  // Mid-latitude winters are grey, the subtropical belt is dry, the tropics are wet.
  const double midLatitude = std::clamp((absLat - 30.0) / 30.0, 0.0, 1.0);
  // Full at 25 degrees, fading to nothing at 15 and 35; the tropical share below falls from 1 at
  // the equator to 0 at 12.
  const double subtropics = std::clamp(1.0 - std::fabs(absLat - 25.0) / 10.0, 0.0, 1.0);
  const double tropics = std::clamp(1.0 - absLat / 12.0, 0.0, 1.0);
  // The minus sign makes winter add cloud and summer remove it, by at most 0.15 from 60 degrees
  // on. The shifts can carry the sum out of 0 to 1, hence the clamp; fog is bare noise and needs
  // none.
  c.cloudiness = std::clamp(
      Noise(seed ^ 0x636c, hours, 6) + 0.15 * midLatitude * -season - 0.35 * subtropics + 0.1 * tropics, 0.0, 1.0);
  c.precipitation = std::clamp(Noise(seed ^ 0x7072, hours, 3) - 0.25 * subtropics + 0.08 * tropics, 0.0, 1.0);
  c.fog = Noise(seed ^ 0x666f, hours, 12);
  return c;
}

std::string WeatherModel::WeatherAt(const City& city, std::chrono::system_clock::time_point when) const {
  const WeatherConditions conditions = ConditionsAt(city, when);
  for (const auto& kind : kinds_) {
    // An empty set of conditions counts as holding, which is how the last entry catches whatever
    // is left.
    bool holds = std::all_of(kind.when.begin(), kind.when.end(), [&](const auto& condition) {
      const double value = Variable(conditions, condition.first);
      return value >= condition.second.first && value <= condition.second.second;
    });
    if (holds) return kind.name;
  }
  // Needs a non-empty table, which FromJson ensures.
  return kinds_.back().name;
}

}  // namespace qserver

/*
 * Converts between a count of milliseconds since 1970 and calendar fields, using the C++20 chrono
 * calendar. The field getters build on the day floor and Split, the formatters build on the
 * getters, and ParseDateTime checks its fields before it hands them to MakeDateTime. Nothing here
 * keeps state or applies a time zone.
 */
#include "engine/DateTime.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

using namespace std::chrono;

struct Civil {
  year_month_day date;
  hh_mm_ss<milliseconds> clock;
};

Civil Split(DateTime t) {
  // floor rounds towards the past, so a time before 1970 still gets the right day and a clock part
  // that is not negative.
  auto day = floor<days>(t);
  return {year_month_day{day}, hh_mm_ss<milliseconds>{t - day}};
}

}  // namespace

DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
  // Nothing is checked here: a day past the month's end carries over, so 30 February 2026 becomes
  // 2 March, and hour 25 becomes 01:00 of the next day.
  auto date = sys_days{std::chrono::year{year} / month / day};
  return DateTime{date} + hours{hour} + minutes{minute} + seconds{second};
}

int Year(DateTime t) { return int(Split(t).date.year()); }
int Month(DateTime t) { return int(unsigned(Split(t).date.month())); }
int Day(DateTime t) { return int(unsigned(Split(t).date.day())); }

int DayOfYear(DateTime t) {
  auto day = floor<days>(t);
  auto y = year_month_day{day}.year();
  // 1 February lies 31 days after 1 January, which gives 32.
  return int((day - sys_days{y / January / 1}).count()) + 1;
}

int Hour(DateTime t) { return int(Split(t).clock.hours().count()); }
int Minute(DateTime t) { return int(Split(t).clock.minutes().count()); }
int Second(DateTime t) { return int(Split(t).clock.seconds().count()); }

DateTime AddSeconds(DateTime t, double secs) {
  return t + milliseconds{static_cast<int64_t>(std::llround(secs * 1000.0))};
}

double SecondsBetween(DateTime a, DateTime b) { return double((b - a).count()) / 1000.0; }

std::string FormatDateTime(DateTime t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(t), Month(t), Day(t), Hour(t), Minute(t),
                Second(t));
  return buf;
}

std::string FormatLongDateTime(DateTime t) {
  static constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};
  static constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
  weekday wd{floor<days>(t)};
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s, %d %s %04d %02d:%02d:%02d", kWeekdays[wd.c_encoding()], Day(t),
                kMonths[Month(t) - 1], Year(t), Hour(t), Minute(t), Second(t));
  return buf;
}

std::optional<DateTime> ParseDateTime(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  int n = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail);
  // Without seconds sscanf fills five fields and s stays 0. A character after the seconds lands in
  // tail, makes n 7 and is refused.
  if (n != 5 && n != 6) return std::nullopt;
  auto date = std::chrono::year{y} / mo / d;
  if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  return MakeDateTime(y, mo, d, h, mi, s);
}

}  // namespace engine

#pragma once
// Calendar date and time with millisecond precision. The same type holds UTC and local
// times (like a clock on the wall, it does not know its zone); the Clock says which is which.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// Builds a date from its calendar fields (month and day are 1-based).
DateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

int Year(DateTime t);
int Month(DateTime t);      // 1..12
int Day(DateTime t);        // 1..31
int DayOfYear(DateTime t);  // 1..366
int Hour(DateTime t);
int Minute(DateTime t);
int Second(DateTime t);

DateTime AddSeconds(DateTime t, double seconds);
// Seconds from a to b (b - a), with the fraction.
double SecondsBetween(DateTime a, DateTime b);

// "2026-12-23 14:05:09"
std::string FormatDateTime(DateTime t);
// "Wednesday, 23 December 2026 14:05:09": the long form written to the log.
std::string FormatLongDateTime(DateTime t);
// Reads "YYYY-MM-DD HH:MM:SS" (seconds optional); nothing when the text is not such a date.
std::optional<DateTime> ParseDateTime(const std::string& text);

}  // namespace engine

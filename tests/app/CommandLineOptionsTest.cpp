// The command line of the desktop game: the dates --now takes and the languages --lang names.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Languages.h"
#include "app/Options.h"

namespace {

// Builds the argument array a program gets from main, with its name in front. The pointers are
// taken only after that insertion, which may move the strings, and args lives until parsing is
// done.
std::optional<app::Options> Parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "quillow");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::ParseOptions(int(argv.size()), argv.data(), error);
}

// One text for --now and whether it must be accepted.
struct NowCase {
  const char* value;
  bool accepted;
};

// Carries the table of dates below. Its suite runs under the prefix "Dates/", apart from the plain
// NowOption test further down.
class NowOption : public ::testing::TestWithParam<NowCase> {};

// The clock and the saved date hold the years 1970 to 9999; others are refused plainly.
TEST_P(NowOption, TakesOnlyYearsTheClockHolds) {
  std::string error;
  auto options = Parse({"--now", GetParam().value}, error);
  EXPECT_EQ(options.has_value(), GetParam().accepted) << GetParam().value << ": " << error;
  if (!GetParam().accepted) {
    // A refusal must name the option, so the player knows which argument was wrong.
    EXPECT_NE(error.find("--now"), std::string::npos) << error;
  }
}

// Covers the first and last second allowed, a time without seconds, the second before the range,
// and years of five digits, zero and below zero. The last case has a good year but a day that
// February lacks, so checking the year alone would not pass.
INSTANTIATE_TEST_SUITE_P(Dates, NowOption,
                         ::testing::Values(NowCase{"1970-01-01 00:00:00", true}, NowCase{"9999-12-31 23:59:59", true},
                                           NowCase{"2026-12-24 08:00", true}, NowCase{"1969-12-31 23:59:59", false},
                                           NowCase{"10000-01-01 00:00:00", false}, NowCase{"0-01-01 00:00:00", false},
                                           NowCase{"-5-01-01 00:00:00", false}, NowCase{"2026-02-30 10:00:00", false}));

// A five-digit year must be refused with the range spelled out, not cut to four digits.
TEST(NowOption, SaysWhichYearsItTakes) {
  std::string error;
  EXPECT_FALSE(Parse({"--now", "12026-01-01 00:00:00"}, error));
  EXPECT_NE(error.find("1970 to 9999"), std::string::npos) << error;
}

// The answer is the shipped spelling, not the player's. A null second entry means no match: a
// beginning such as "Russ" is not enough, and a path is not reduced to its file name.
TEST(LangOption, MatchesAShippedLanguageIgnoringCase) {
  const std::vector<std::string> shipped = {"English", "Russian"};
  const std::pair<const char*, const char*> cases[] = {
      {"Russian", "Russian"}, {"russian", "Russian"}, {"ENGLISH", "English"}, {"Klingon", nullptr},
      {"", nullptr},          {"Russ", nullptr},      {"../English", nullptr}};
  for (const auto& [wanted, found] : cases) {
    auto match = app::MatchLanguage(wanted, shipped);
    if (found) {
      EXPECT_EQ(match, std::optional<std::string>(found)) << wanted;
    } else {
      EXPECT_FALSE(match) << wanted;
    }
  }
}

// The lists are compared in order, so English must come before Russian however the folder is read.
// A folder that does not exist gives an empty list rather than an error.
TEST(LangOption, TheShippedLanguagesAreTheFilesOfTheLanguageFolder) {
  EXPECT_EQ(app::ShippedLanguages(std::string(QUILLOW_ASSETS_DIR) + "/Language"),
            (std::vector<std::string>{"English", "Russian"}));
  EXPECT_TRUE(app::ShippedLanguages("/nonexistent/folder").empty());
  std::string error;
  // The whole path from option to answer: the case is corrected against the files found, and a
  // refusal lists what the folder offers.
  EXPECT_EQ(app::LanguageOption("english", std::string(QUILLOW_ASSETS_DIR) + "/Language", error), "English");
  EXPECT_FALSE(app::LanguageOption("Klingon", std::string(QUILLOW_ASSETS_DIR) + "/Language", error));
  EXPECT_EQ(error, "there is no language \"Klingon\"; the game speaks: English, Russian");
}

}  // namespace

// Percent-decoding of forms and queries.

#include <gtest/gtest.h>

#include "server/src/FormFields.h"

namespace qserver::test {
namespace {

TEST(QServerFormFields, DecodesEveryValueAndKeepsReservedCharactersInside) {
  // The text is split at & and = before decoding, so %26 and %3D end up inside the value of log. A
  // bare + becomes a space, while %2B stays a plus.
  auto fields = FormFields::Parse("log=al%26ice%3D1&pass=a+b%2Bc&empty=&flag&log=second");
  EXPECT_EQ(fields.Get("log"), "al&ice=1");  // the first of a repeated field
  EXPECT_EQ(fields.Get("pass"), "a b+c");
  EXPECT_EQ(fields.Get("empty"), "");
  EXPECT_EQ(fields.Get("flag"), "");
  EXPECT_FALSE(fields.Has("missing"));
}

TEST(QServerFormFields, LeavesBrokenEscapesAsTheyAre) {
  // In "%%41" the first percent sign is not followed by two hex digits and stays, then %41 becomes
  // A. The %00 case needs the counted constructor, as a "\0" literal would convert to an empty
  // string.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"%", "%"},         {"%4", "%4"},     {"%zz", "%zz"},
      {"100%25", "100%"}, {"%D0%9C", "М"},  {"%00", std::string(1, '\0')},
      {"%4g", "%4g"},     {"%g4", "%g4"},   {"%%41", "%A"},
      {"a%2", "a%2"},     {"+%7e+", " ~ "},
  };
  for (const auto& [encoded, decoded] : cases) EXPECT_EQ(PercentDecode(encoded), decoded) << encoded;
}

TEST(QServerFormFields, EncodingAndDecodingGiveBackEveryByte) {
  std::string all;
  // The counter is an int because a char could never reach 256 and the loop would not end.
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(PercentDecode(PercentEncode(all)), all);
  EXPECT_EQ(QueryOf("/report/reg.php?log=1&save=2#frag"), "log=1&save=2");
  EXPECT_EQ(QueryOf("/weather/city.php"), "");
}

}  // namespace
}  // namespace qserver::test

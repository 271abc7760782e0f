// The UTF-8 check that every save passes before it is stored.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "server/src/TextRules.h"

namespace qserver::test {
namespace {

TEST(QServerUtf8Check, TellsBrokenSequencesWhereverTheyStandInALongText) {
  struct Case {
    std::string piece;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"М", true},
      {"€", true},
      {"😀", true},
      {"\xC0\x80", false},  // overlong NUL
      {"\xE0\x80\x80", false},
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xD0", false},
      {"\x9C", false},
      {"\xFF", false},
  };
  // Before, inside and after the runs of plain text the check steps over quickly.
  for (const auto& c : cases) {
    for (std::size_t before : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 1000u}) {
      for (std::size_t after : {0u, 1u, 7u, 8u, 13u}) {
        const std::string text = std::string(before, 'a') + c.piece + std::string(after, 'b');
        EXPECT_EQ(IsValidUtf8(text), c.valid) << before << " + " << c.piece.size() << " bytes + " << after;
      }
    }
  }
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8(std::string(20000, 's')));
}

}  // namespace
}  // namespace qserver::test

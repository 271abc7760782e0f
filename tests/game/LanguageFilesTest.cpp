// The shipped language files against what the game reads from them: every file has the same
// numbering, every text number that code or content names has a text in every language, and
// the word-form lines hold as many forms as the language's counting rule picks from.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Loads the `.txt` language files into `LanguageFile` records and checks them against each other,
// against fixed lists of line numbers, and against the numbers found in JSON content and C++
// sources. `ShippedFiles` builds the records afresh for each test, sorted by name, and the
// comparing tests take the first as the reference. The last two tests gather numbers into a map
// from number to the place that named it, then look each one up in every language. `Line` answers
// empty for a number beyond the end, so a file cut short fails these lookups just as a blank line
// does.
const fs::path kAssets = QUILLOW_ASSETS_DIR;
// This file lives in tests/game/ of the source tree.
const fs::path kSourceTree = fs::path(__FILE__).parent_path().parent_path().parent_path();

// Binary mode keeps carriage returns on platforms that would otherwise translate them, and the
// line-feed test depends on seeing them. A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Splits at each line feed and drops it; a carriage return before it would stay in the line. Blank
// lines in between are kept, because a line's position is its text number.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0, at;
  while ((at = text.find('\n', start)) != std::string::npos) {
    lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  // Adds a last line that has no feed. "a\nb" and "a\nb\n" both give two lines, so a closing feed
  // does not change the count.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// `name` is the file name without its extension, which `FormsFor` compares. `lines` counts from 0
// while `Line` counts from 1, so text 1 is `lines[0]`.
struct LanguageFile {
  std::string name;
  std::string text;
  std::vector<std::string> lines;
  // Text number n (1-based); empty beyond the end.
  std::string Line(int n) const { return n >= 1 && size_t(n) <= lines.size() ? lines[size_t(n) - 1] : ""; }
};

std::vector<LanguageFile> ShippedFiles() {
  std::vector<LanguageFile> files;
  for (auto& entry : fs::directory_iterator(kAssets / "Language")) {
    if (entry.path().extension() != ".txt") continue;
    LanguageFile f{entry.path().stem().string(), ReadAll(entry.path()), {}};
    f.lines = Lines(f.text);
    files.push_back(std::move(f));
  }
  // Directory order is unspecified; sorting makes `files[0]`, the reference for comparisons, the
  // same file on every run.
  std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.name < b.name; });
  return files;
}

// Lines that the game's own rules read by number.
const std::vector<int> kRuleLines = {
    3,    14,   15,   16,   17,   18,   19,   20,   21,  22,  23,  24,  25,   26,   27,   28,   29,   30,   35,   36,
    40,   57,   61,   63,   64,   65,   67,   68,   69,  70,  71,  72,  73,   74,   75,   76,   77,   78,   79,   80,
    81,   82,   83,   84,   87,   90,   92,   93,   94,  95,  96,  97,  98,   99,   100,  101,  102,  104,  106,  107,
    108,  109,  110,  111,  124,  125,  126,  129,  130, 131, 132, 133, 134,  149,  174,  175,  176,  177,  178,  180,
    181,  184,  185,  186,  188,  192,  193,  201,  202, 203, 204, 205, 206,  208,  209,  211,  216,  218,  223,  225,
    227,  228,  230,  234,  236,  241,  259,  260,  263, 264, 265, 266, 267,  268,  269,  270,  271,  272,  273,  274,
    276,  277,  278,  280,  291,  292,  294,  295,  299, 300, 301, 302, 303,  304,  305,  306,  308,  310,  311,  312,
    313,  314,  315,  320,  325,  326,  327,  328,  329, 341, 342, 345, 365,  366,  370,  371,  375,  377,  379,  380,
    381,  382,  384,  385,  386,  387,  389,  390,  391, 392, 393, 396, 397,  398,  399,  400,  401,  402,  403,  404,
    411,  412,  414,  426,  440,  442,  443,  444,  445, 446, 467, 468, 470,  471,  472,  476,  477,  478,  479,  480,
    481,  482,  483,  484,  485,  486,  487,  488,  489, 490, 491, 492, 493,  494,  495,  496,  498,  500,  501,  503,
    504,  505,  507,  509,  510,  511,  512,  513,  522, 524, 525, 526, 529,  531,  532,  533,  534,  535,  536,  537,
    538,  575,  576,  586,  597,  598,  599,  604,  605, 607, 608, 609, 614,  617,  618,  619,  621,  623,  624,  625,
    626,  627,  628,  629,  630,  631,  632,  690,  700, 701, 702, 703, 713,  729,  730,  731,  750,  799,  819,  903,
    905,  906,  907,  908,  909,  910,  944,  945,  947, 948, 950, 960, 1005, 1006, 1008, 1009, 1010, 1011, 1012, 1108,
    1111, 1125, 1126, 1136, 2441, 3018, 3120, 3121, 3153};

// Lines read as word forms: days, hours, minutes, seconds, years, points, attempts.
const std::vector<int> kWordFormLines = {27, 28, 29, 30, 701, 291, 292};

// A language not named here is held to two forms, so one with another counting rule needs its own
// line.
size_t FormsFor(const std::string& language) {
  if (language == "Russian") return 3;  // one; few; many
  if (language == "Japanese") return 1;
  return 2;  // one; more
}

// Returns a set, so translations may reorder or repeat values: "{1} of {0}, {1}" gives {0} and
// {1}.
std::set<std::string> Placeholders(const std::string& line) {
  std::set<std::string> found;
  static const std::regex rx(R"(\{\d+\})");
  for (std::sregex_iterator it(line.begin(), line.end(), rx), end; it != end; ++it) found.insert(it->str());
  return found;
}

// Keys ending in "Num" that count something else than texts (events, messages, pets, ...).
const std::set<std::string> kNotTextNumbers = {
    "actionNum", "clickNum", "dataNum",         "dbNum",    "eventNum", "eventsNum",         "feedAdNum",  "funcNum",
    "giftNum",   "groupNum", "ignoreActionNum", "imageNum", "itemNum",  "messageHimselfNum", "messageNum", "nootropNum",
    "pAnimNum",  "pcNum",    "pillowNum",       "saveNum",  "shopNum",  "tutorialNum"};

// Text numbers named by the content: integer fields whose key ends in "Num", and the pair of
// error texts of a mini-game ("gTimeError").
void CollectFromJson(const nlohmann::json& node, const std::string& where, std::map<int, std::string>& into) {
  if (node.is_object()) {
    for (auto& [key, value] : node.items()) {
      // The length check keeps the subtraction in range and leaves out a key that is just "Num".
      // Zero and negative values are passed over below, and `emplace` keeps the first place found
      // for a number.
      bool textKey = key.size() > 3 && key.compare(key.size() - 3, 3, "Num") == 0 && !kNotTextNumbers.count(key);
      if (textKey && value.is_number_integer() && value.get<int>() > 0)
        into.emplace(value.get<int>(), where + ": " + key);
      if (key == "gTimeError" && value.is_array())
        for (auto& n : value)
          if (n.is_number() && n.get<int>() > 0) into.emplace(n.get<int>(), where + ": gTimeError");
      // Descends into every value, including those just read. A bare number matches neither
      // branch, so it ends the recursion without being added twice.
      CollectFromJson(value, where, into);
    }
  } else if (node.is_array()) {
    for (auto& value : node) CollectFromJson(value, where, into);
  }
}

// The other tests loop over whatever files they find, so a missing language would go unnoticed
// without this one.
TEST(LanguageFiles, EnglishAndRussianShip) {
  auto files = ShippedFiles();
  std::set<std::string> names;
  for (auto& f : files) names.insert(f.name);
  EXPECT_TRUE(names.count("English"));
  EXPECT_TRUE(names.count("Russian"));
}

TEST(LanguageFiles, EveryFileHasTheSameNumberingAndPlainLineFeeds) {
  auto files = ShippedFiles();
  ASSERT_FALSE(files.empty());
  for (auto& f : files) {
    EXPECT_EQ(f.lines.size(), files[0].lines.size()) << f.name << " against " << files[0].name;
    EXPECT_EQ(f.text.find('\r'), std::string::npos) << f.name << " has a carriage return";
  }
}

TEST(LanguageFiles, TheLinesTheRulesReadAreNotEmpty) {
  for (auto& f : ShippedFiles())
    for (int n : kRuleLines) EXPECT_FALSE(f.Line(n).empty()) << f.name << " line " << n;
}

TEST(LanguageFiles, WordFormLinesHoldTheFormsOfTheirLanguage) {
  for (auto& f : ShippedFiles()) {
    for (int n : kWordFormLines) {
      std::string line = f.Line(n);
      // Forms are separated by semicolons: "a;b" has one, hence two forms. An empty line would
      // count as one form, but these numbers are also in `kRuleLines`, whose test refuses empty
      // lines.
      size_t forms = size_t(std::count(line.begin(), line.end(), ';')) + 1;
      EXPECT_EQ(forms, FormsFor(f.name)) << f.name << " line " << n << ": " << line;
      // "a;;b" counts as three forms although the middle one is blank.
      EXPECT_EQ(line.find(";;"), std::string::npos) << f.name << " line " << n;
    }
  }
}

TEST(LanguageFiles, EveryLanguageFormatsALineWithTheSameValues) {
  auto files = ShippedFiles();
  ASSERT_FALSE(files.empty());
  for (auto& f : files)
    for (size_t i = 0; i < f.lines.size(); ++i)
      EXPECT_EQ(Placeholders(f.lines[i]), Placeholders(files[0].Line(int(i) + 1)))
          << f.name << " line " << i + 1 << " against " << files[0].name;
}

TEST(LanguageFiles, TextNumbersNamedByContentHaveTexts) {
  std::map<int, std::string> named;
  for (auto& entry : fs::recursive_directory_iterator(kAssets)) {
    if (entry.path().extension() != ".json") continue;
    // Without exceptions a malformed document comes back as discarded, so the assertion can name
    // the file.
    auto doc = nlohmann::json::parse(ReadAll(entry.path()), nullptr, /*allow_exceptions=*/false,
                                     /*ignore_comments=*/true);
    ASSERT_FALSE(doc.is_discarded()) << entry.path();
    CollectFromJson(doc, fs::relative(entry.path(), kAssets).string(), named);
  }
  for (auto& f : ShippedFiles())
    for (auto& [n, where] : named) EXPECT_FALSE(f.Line(n).empty()) << f.name << " line " << n << " (" << where << ")";
}

TEST(LanguageFiles, TextNumbersNamedByCodeHaveTexts) {
  // `__FILE__` is the path as given to the compiler, so a relative one resolves only from a
  // suitable working directory.
  ASSERT_TRUE(fs::exists(kSourceTree / "game")) << kSourceTree;
  // Only literal numbers match: `GetText(176)` fills group 1, and `SetText(4, 90)` fills groups 2
  // and 3, so both need a text. `GetText(n)` is passed over.
  static const std::regex calls(
      R"((?:\bGetText|\bGetArray|\bError)\(\s*(\d+)\s*[,)]|\bSetText\(\s*(\d+)\s*,\s*(\d+)\s*\))");
  std::map<int, std::string> named;
  for (auto& entry : fs::recursive_directory_iterator(kSourceTree / "game")) {
    auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::string source = ReadAll(entry.path());
    // The iterator points into `source`, which must outlive it. Groups of the alternative that did
    // not match are skipped, since `std::stoi` throws on an empty string.
    for (std::sregex_iterator it(source.begin(), source.end(), calls), end; it != end; ++it)
      for (size_t g = 1; g < it->size(); ++g)
        if ((*it)[g].matched) named.emplace(std::stoi((*it)[g].str()), entry.path().filename().string());
  }
  for (auto& f : ShippedFiles())
    for (auto& [n, where] : named) {
      // The pattern also accepts 0, which is no text number: `Line(0)` is empty and would fail.
      if (n > 0) {
        EXPECT_FALSE(f.Line(n).empty()) << f.name << " line " << n << " (" << where << ")";
      }
    }
}

}  // namespace

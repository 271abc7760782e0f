/*
 * Runs the Localization component over a small temporary data folder, then through the whole game.
 * The main fixture writes language files, starts an engine with an in-memory settings store, and
 * lets each test build the component from a stored language, a pinned device language and a list
 * of language records. The component reads its file as it wakes, so files and settings have to be
 * in place before it is made; a later change of the stored language takes effect through
 * ResetPath. The static text calls then answer from the lines last read. The pinned device
 * language and the locale variables belong to the whole process, so the tests that change them put
 * them back.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CredentialStore.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "game/controller/Cont.h"
#include "game/data/MainSave.h"
#include "game/text/Localization.h"
#include "harness/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using quillow::Language;
using quillow::Localization;

// An engine over a small data folder of our own: an empty scene and a few language files.
class LocalizationTest : public ::testing::Test {
 protected:
  // The language files are written before the engine is built on the folder, and the frame of no
  // time after LoadScene lets the empty scene become active, since Make needs an active scene to
  // create its object in.
  void SetUp() override {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '-');  // parameterised names hold a "/"
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("quillow-loc-" + std::to_string(::getpid()) + "-" + test);
    Write("scenes/build.json", R"({"scenes": ["Only"]})");
    Write("scenes/Only.json", R"({"objects": []})");
    Write("Language/English.txt", "Hello\nday;days\n\nLast");
    Write("Language/Russian.txt", "Привет\nдень;дня;дней\n\nКонец");
    Write("Language/Japanese.txt", "こんにちは\n日\n\n終わり");
    // Sits one level above the Language folder, so a stored name that climbs out with ".." has a
    // real file it could reach.
    Write("secret.txt", "not a language");
    engine::Log::SetEcho(false);
    logId_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { logs_.push_back(e.message); });
    engine::EngineConfig config;
    config.assetsDir = dir_.string();
    engine_ = std::make_unique<engine::Engine>(config, engine::SettingsStore::Open(":memory:"),
                                               std::make_unique<engine::CredentialStore>((dir_ / "cred").string()));
    engine_->scenes().LoadScene(0);
    engine_->Frame(0.0f);
    Localization::SetDeviceLanguageForTests("English");
  }
  // The engine goes while the log subscription and logs_ are still alive, because lines logged
  // during its shutdown are pushed into logs_. Left to the destructor, logs_ would go first, being
  // declared after engine_.
  void TearDown() override {
    Localization::SetDeviceLanguageForTests(std::nullopt);
    engine_.reset();
    engine::Log::Unsubscribe(logId_);
    engine::Log::SetEcho(true);
    fs::remove_all(dir_);
  }

  // An existing file is replaced, which lets a test overwrite one of the language files from SetUp
  // before it makes the component. Binary mode keeps the line ends as written.
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }

  // The font name is built from l.name, since name has been moved from by then; "English" gets
  // "font-of-English", which the language list test looks for.
  static Language Lang(std::string name, std::vector<std::string> device) {
    Language l;
    l.name = std::move(name);
    l.langs = std::move(device);
    l.font = "font-of-" + l.name;
    return l;
  }
  // The order matters: cLang is a position in this list, so English is 0, Russian 1 and Japanese
  // 2.
  static std::vector<Language> Standard() {
    return {Lang("English", {"English"}), Lang("Russian", {"Russian"}), Lang("Japanese", {"Japanese"})};
  }

  // Creates the component the way the loading scene does; it wakes and reads its file at once.
  Localization* Make(std::vector<Language> langs = Standard()) {
    auto component = std::make_unique<Localization>();
    // The list has to be set before AddComponent, because the component wakes inside that call and
    // picks its language from it. The object in the scene takes ownership, and the returned
    // pointer is only borrowed.
    component->langs = std::move(langs);
    auto* object = engine_->scenes().activeScene()->CreateObject("Localization");
    return static_cast<Localization*>(object->AddComponent(std::move(component), "Localization"));
  }
  // Stores the language first, so the component already finds it on waking, as in a game started
  // again after a choice.
  Localization* MakeIn(const std::string& storedLang) {
    quillow::MainSave::SetString("lang", storedLang);
    return Make();
  }

  // Compares whole messages, so a line that merely contains the text is not counted.
  int CountLogs(const std::string& line) const {
    int n = 0;
    for (auto& m : logs_)
      if (m == line) ++n;
    return n;
  }

  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::string> logs_;

 private:
  fs::path dir_;
  int logId_ = 0;
};

TEST_F(LocalizationTest, LinesAreOneBasedAndEverythingOutsideIsEmpty) {
  EXPECT_EQ(Localization::GetText(1), "");  // no Localization yet
  Make();
  EXPECT_EQ(Localization::GetText(1), "Hello");
  EXPECT_EQ(Localization::GetText(3), "");
  EXPECT_EQ(Localization::GetText(4), "Last");
  EXPECT_EQ(Localization::GetText(0), "");
  EXPECT_EQ(Localization::GetText(-5), "");
  EXPECT_EQ(Localization::GetText(5), "");
  EXPECT_EQ(Localization::GetText(1000), "");
  EXPECT_EQ(Localization::GetArray(2, ";"), (std::vector<std::string>{"day", "days"}));
  EXPECT_TRUE(Localization::GetArray(99, ";").empty());
}

TEST_F(LocalizationTest, AFirstStartFollowsTheDeviceAndStoresNothing) {
  Localization::SetDeviceLanguageForTests("Russian");
  Localization* l = Make();
  EXPECT_EQ(l->saveName, "Russian");
  EXPECT_EQ(l->cLang, 1);
  EXPECT_EQ(Localization::GetText(1), "Привет");
  EXPECT_FALSE(quillow::MainSave::HasKey("lang"));
}

TEST_F(LocalizationTest, TheLaterOfTwoLanguagesListingTheDeviceLanguageWins) {
  Localization::SetDeviceLanguageForTests("Ukrainian");
  // Both position 1 and position 2 list "Ukrainian", and the search must end on 2.
  Localization* l = Make({Lang("English", {"English"}), Lang("Russian", {"Ukrainian", "Russian"}),
                          Lang("Japanese", {"Japanese", "Ukrainian"})});
  EXPECT_EQ(l->cLang, 2);
  EXPECT_EQ(l->saveName, "Japanese");
  EXPECT_FALSE(quillow::MainSave::HasKey("lang"));
}

TEST_F(LocalizationTest, ADeviceLanguageNobodyListsFallsBackToTheFirstLanguage) {
  Localization::SetDeviceLanguageForTests("Klingon");
  // Russian stands first here to show that the fallback goes by position and not to English.
  Localization* l = Make({Lang("Russian", {"Russian"}), Lang("English", {"English"})});
  EXPECT_EQ(l->cLang, 0);
  EXPECT_EQ(l->saveName, "Russian");
  EXPECT_EQ(l->CurrentLanguage().name, "Russian");
  EXPECT_FALSE(quillow::MainSave::HasKey("lang"));
}

TEST_F(LocalizationTest, TheStoredLanguageWinsOverTheDevice) {
  Localization::SetDeviceLanguageForTests("Russian");
  Localization* l = MakeIn("Japanese");
  EXPECT_EQ(l->cLang, 2);
  EXPECT_EQ(Localization::GetText(1), "こんにちは");
}

TEST_F(LocalizationTest, AnOldCyrillicNameIsStoredAsRussianAndLoggedOnce) {
  Localization* l = MakeIn("Русский");
  EXPECT_EQ(l->saveName, "Russian");
  EXPECT_EQ(l->cLang, 1);
  EXPECT_EQ(quillow::MainSave::GetString("lang"), "Russian");
  EXPECT_EQ(Localization::GetText(1), "Привет");
  // The first read rewrote the stored name, so this second read must not log again and the count
  // stays at one.
  l->ResetPath();  // the store now holds "Russian": nothing more to fix
  EXPECT_EQ(CountLogs("Fix Russain lang"), 1);
}

TEST_F(LocalizationTest, AStoredNameWithoutALanguageRecordStillLoadsItsFile) {
  // Japanese has a file in the folder but no record in this list, so the lines change while cLang
  // stays at the English record.
  Localization* l = Make({Lang("English", {"English"}), Lang("Russian", {"Russian"})});
  quillow::MainSave::SetString("lang", "Japanese");
  l->ResetPath();
  EXPECT_EQ(l->saveName, "Japanese");
  EXPECT_EQ(l->cLang, 0) << "the font and factor stay those of the language before";
  EXPECT_EQ(Localization::GetText(1), "こんにちは");
}

TEST_F(LocalizationTest, AMissingFileKeepsTheLinesAlreadyRead) {
  Localization* l = Make();
  for (std::string stored : {"Klingon", "../secret", "Language/../../secret"}) {
    quillow::MainSave::SetString("lang", stored);
    l->ResetPath();
    EXPECT_EQ(Localization::GetText(1), "Hello") << stored;
  }
}

TEST_F(LocalizationTest, WithNoFileAtAllEveryTextIsEmpty) {
  // Unlike the test before, no earlier lines exist to fall back on, since the very first read
  // finds no file.
  quillow::MainSave::SetString("lang", "Klingon");
  Make();
  EXPECT_EQ(Localization::GetText(1), "");
  EXPECT_TRUE(Localization::GetArray(2, ";").empty());
}

// One count and the word form expected for it; form is an index into the three forms the test
// passes in.
struct CaseRow {
  const char* language;
  float n;
  bool genitive;
  int form;
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the row in a failure, so
// it has to stay in the namespace of CaseRow.
void PrintTo(const CaseRow& r, std::ostream* os) {
  *os << r.language << " " << r.n << (r.genitive ? " genitive" : "") << " -> form " << r.form;
}

// LocalizationTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TextCaseTest : public LocalizationTest, public ::testing::WithParamInterface<CaseRow> {};

TEST_P(TextCaseTest, PicksTheWordFormOfTheLanguage) {
  // French has neither a file nor a record in the fixture, yet its rows expect a rule of their
  // own, so the rule follows the stored name.
  MakeIn(GetParam().language);
  const std::vector<std::string> forms{"form0", "form1", "form2"};
  EXPECT_EQ(Localization::TextCase(GetParam().n, forms, GetParam().genitive), forms[size_t(GetParam().form)]);
}

// In Russian the last digit decides: 21 takes form 0, 22 form 1 and 25 form 2. Numbers ending in
// 11 to 14 break this and take form 2, hence 111 and 114 beside 101 and 123. The genitive moves 1
// to form 1 and gives 2 and 5 form 2. English uses form 0 for 1 alone, French for 0 as well, and
// Japanese has a single form.
INSTANTIATE_TEST_SUITE_P(Counts, TextCaseTest,
                         ::testing::Values(CaseRow{"Russian", 1, false, 0}, CaseRow{"Russian", 3, false, 1},
                                           CaseRow{"Russian", 0, false, 2}, CaseRow{"Russian", 5, false, 2},
                                           CaseRow{"Russian", 11, false, 2}, CaseRow{"Russian", 12, false, 2},
                                           CaseRow{"Russian", 14, false, 2}, CaseRow{"Russian", 21, false, 0},
                                           CaseRow{"Russian", 22, false, 1}, CaseRow{"Russian", 25, false, 2},
                                           CaseRow{"Russian", 101, false, 0}, CaseRow{"Russian", 111, false, 2},
                                           CaseRow{"Russian", 114, false, 2}, CaseRow{"Russian", 123, false, 1},
                                           CaseRow{"Russian", 1000, false, 2}, CaseRow{"Russian", 1, true, 1},
                                           CaseRow{"Russian", 5, true, 2}, CaseRow{"Russian", 2, true, 2},
                                           CaseRow{"English", 0, false, 1}, CaseRow{"English", 1, false, 0},
                                           CaseRow{"English", 2, false, 1}, CaseRow{"English", 21, false, 1},
                                           CaseRow{"French", 0, false, 0}, CaseRow{"French", 1, false, 0},
                                           CaseRow{"French", 2, false, 1}, CaseRow{"Japanese", 0, false, 0},
                                           CaseRow{"Japanese", 5, false, 0}, CaseRow{"Japanese", 1, true, 0}));

TEST_F(LocalizationTest, ALineWithTooFewFormsGivesItsLastForm) {
  MakeIn("Russian");
  // Five asks for form 2 in Russian, but the list ends at index 1, so the last entry is given; an
  // empty list gives an empty string rather than reading out of range.
  EXPECT_EQ(Localization::TextCase(5, {"day", "days"}), "days");
  EXPECT_EQ(Localization::TextCase(5, {}), "");
}

TEST_F(LocalizationTest, JapaneseWritesNumbersWithoutASpace) {
  Localization* l = MakeIn("Japanese");
  EXPECT_EQ(Localization::Space(), "");
  quillow::MainSave::SetString("lang", "English");
  l->ResetPath();
  EXPECT_EQ(Localization::Space(), " ");
  EXPECT_EQ(Localization::CurrencySymbol(), "₽");
}

// The game's own word-form lines: 27 days, 28 hours, 29 minutes, 30 seconds, 701 years.
std::string WordFormFile(const std::string& days, const std::string& hours, const std::string& minutes,
                         const std::string& seconds, const std::string& years) {
  std::string text;
  // n is the one-based number GetText uses. The forms are added before the line end, so they land
  // on line n, and the blank lines between only hold the numbering.
  for (int n = 1; n <= 701; ++n) {
    if (n == 27) text += days;
    if (n == 28) text += hours;
    if (n == 29) text += minutes;
    if (n == 30) text += seconds;
    if (n == 701) text += years;
    text += "\n";
  }
  return text;
}

// The two flags are passed straight to TextTimer: dot adds a closing full stop, and minutes set to
// false ends the text at hours.
struct TimerRow {
  float seconds;
  bool dot;
  bool minutes;
  const char* expected;
};
void PrintTo(const TimerRow& r, std::ostream* os) {
  *os << r.seconds << " s" << (r.dot ? ", dot" : "") << (r.minutes ? "" : ", no minutes") << " -> \"" << r.expected
      << "\"";
}

class TextTimerTest : public LocalizationTest, public ::testing::WithParamInterface<TimerRow> {};

TEST_P(TextTimerTest, WritesTheLeadingUnitsThatMatter) {
  // Replaces the fixture's English file before Make, because the lines are read when the component
  // wakes.
  Write("Language/English.txt",
        WordFormFile("day;days", "hour;hours", "minute;minutes", "second;seconds", "year;years"));
  Localization* l = Make();
  const TimerRow& row = GetParam();
  EXPECT_EQ(l->TextTimer(row.seconds, row.dot, row.minutes), row.expected);
}

// Seconds appear only below a minute, so three hours and 59 seconds read "3 hours.". With minutes
// allowed, zero units are left out, and minutes after days need hours between them: two days and
// five minutes give "2 days", yet a year and five minutes keep both. Without minutes the hours are
// written even at zero, so 1800 seconds give "0 hours", and 90000 seconds, which is 25 hours, give
// "1 day, 1 hour.".
INSTANTIATE_TEST_SUITE_P(
    Durations, TextTimerTest,
    ::testing::Values(TimerRow{0, false, true, "0 seconds"}, TimerRow{1, false, true, "1 second"},
                      TimerRow{42, false, true, "42 seconds"}, TimerRow{59, true, true, "59 seconds."},
                      TimerRow{60, false, true, "1 minute"}, TimerRow{86400, false, false, "1 day, 0 hours"},
                      TimerRow{2 * 86400, false, true, "2 days"},
                      TimerRow{2 * 86400 + 3 * 3600 + 5 * 60, false, true, "2 days, 3 hours, 5 minutes"},
                      TimerRow{2 * 86400 + 5 * 60, false, true, "2 days"}, TimerRow{3 * 3600, false, true, "3 hours"},
                      TimerRow{3 * 3600 + 59, true, true, "3 hours."},
                      TimerRow{365 * 86400 + 5 * 60, false, true, "1 year, 5 minutes"},
                      TimerRow{1800, false, false, "0 hours"}, TimerRow{90000, true, false, "1 day, 1 hour."}));

TEST_F(LocalizationTest, DurationsUseTheRussianFormsAndTheGenitive) {
  Write("Language/Russian.txt", WordFormFile("день;дня;дней", "час;часа;часов", "минута;минуты;минут",
                                             "секунда;секунды;секунд", "год;года;лет"));
  Localization* l = MakeIn("Russian");
  // Each unit picks its form from its own number: 2 and 3 take the second form and 5 the third.
  // Below, 21 takes the first again.
  EXPECT_EQ(l->TextTimer(2 * 86400 + 3 * 3600 + 5 * 60, true), "2 дня, 3 часа, 5 минут.");
  EXPECT_EQ(l->TextTimer(21 * 86400 + 22 * 3600, false, false), "21 день, 22 часа");
  // The fourth argument asks for the genitive, which turns "1 день" into "1 дня".
  EXPECT_EQ(l->TextTimer(86400, false, false, true), "1 дня, 0 часов");
}

TEST_F(LocalizationTest, JapaneseDurationsHaveNoSpaces) {
  Write("Language/Japanese.txt", WordFormFile("日", "時間", "分", "秒", "年"));
  Localization* l = MakeIn("Japanese");
  // The space is missing after the commas as well as between number and unit.
  EXPECT_EQ(l->TextTimer(2 * 86400 + 3 * 3600 + 5 * 60, false), "2日,3時間,5分");
}

TEST_F(LocalizationTest, TheLanguageListIsTheFolderInNameOrder) {
  Localization* l = Make();
  auto entries = l->GetLanguages();
  ASSERT_EQ(entries.size(), 3u);
  const char* names[] = {"English", "Japanese", "Russian"};
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, names[i]);
    EXPECT_EQ(entries[i].message, "SetLanguage");
    // The number is the place in this sorted list, not in langs: Russian is 2 here but 1 in
    // Standard().
    EXPECT_EQ(entries[i].messageNum, int(i));
  }
  EXPECT_EQ(entries[2].font, "font-of-English") << "Russian is drawn in the first language's font";
  EXPECT_EQ(entries[0].font, "");
}

TEST_F(LocalizationTest, ASecondLocalizationLeavesAndTheFirstSurvivesSceneLoads) {
  Localization* first = Make();
  Make();
  engine_->Frame(0.0f);
  EXPECT_EQ(Localization::use(), first);
  // The reloaded scene has no objects, so the text read afterwards can come only from the first
  // component, which must outlive the scene it was created in.
  engine_->scenes().LoadScene(0);
  engine_->Frame(0.0f);
  EXPECT_EQ(Localization::use(), first);
  EXPECT_EQ(Localization::GetText(1), "Hello");
}

// The device language comes from LC_ALL, then LC_MESSAGES, then LANG.
class DeviceLanguageTest : public ::testing::Test {
 protected:
  // Drops any pinned language so that the environment is really read. The old values are copied
  // into strings, as a later setenv may invalidate what getenv returned, and an unset variable is
  // kept apart from an empty one.
  void SetUp() override {
    Localization::SetDeviceLanguageForTests(std::nullopt);
    for (const char* var : kVars) {
      const char* v = std::getenv(var);
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  // An unset variable is removed again instead of being left empty, so later tests in this process
  // see the environment they would have seen.
  void TearDown() override {
    for (size_t i = 0; i < 3; ++i) {
      if (saved_[i])
        ::setenv(kVars[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(kVars[i]);
    }
  }
  // Sets all three each time so that nothing carries over from the call before or from the
  // machine. An empty value counts as not set and passes the choice to the next variable.
  void Set(const char* all, const char* messages, const char* lang) {
    const char* values[] = {all, messages, lang};
    for (size_t i = 0; i < 3; ++i) ::setenv(kVars[i], values[i], 1);
  }
  static constexpr const char* kVars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(DeviceLanguageTest, TheFirstLocaleSetNamesTheLanguage) {
  Set("", "", "ru_RU.UTF-8");
  EXPECT_EQ(Localization::DeviceLanguage(), "Russian");
  Set("", "en_GB", "ru_RU.UTF-8");
  EXPECT_EQ(Localization::DeviceLanguage(), "English");
  Set("ja_JP.UTF-8", "en_GB", "ru_RU.UTF-8");
  EXPECT_EQ(Localization::DeviceLanguage(), "Japanese");
  // The territory and the modifier are cut off, which leaves only the code.
  Set("", "", "eo_XX@euro");
  EXPECT_EQ(Localization::DeviceLanguage(), "eo") << "an unknown code is handed on as it is";
  Set("", "", "");
  EXPECT_EQ(Localization::DeviceLanguage(), "");
}

// Pins the device language for one test.
struct DeviceLanguage {
  // The destructor clears the pin even when an ASSERT leaves the test early. It does not restore
  // an earlier pin, so two of these should not be nested.
  explicit DeviceLanguage(const char* name) { Localization::SetDeviceLanguageForTests(name); }
  ~DeviceLanguage() { Localization::SetDeviceLanguageForTests(std::nullopt); }
};

// Through the real game: the language choice saves, restarts through the loading scene and
// the room comes back with the new texts.
TEST(LanguageInTheGame, TheDeviceLanguagePicksTheTextsOfAFirstStart) {
  harness::GameHarness h(harness::GameOptions{.deviceLanguage = "Russian"});
  h.StartGame();
  EXPECT_EQ(Localization::GetText(16), "Настроение");
  EXPECT_EQ(h.Setting("lang", "<none>"), "<none>");
}

TEST(LanguageInTheGame, SetLanguageRestartsThroughTheLoadingSceneWithTheNewTexts) {
  DeviceLanguage device("English");
  harness::GameHarness h;
  h.StartGame();
  ASSERT_EQ(h.activeScene(), "Main");
  EXPECT_EQ(Localization::GetText(16), "Mood");
  h.Frames(60, 1.0f / 60.0f);  // the exit save needs the scene to have run a moment

  Localization* l = Localization::use();
  int russian = -1;
  // Looks the number up by name, since it depends on which files the game's Language folder holds;
  // -1 means that Russian was not offered.
  for (auto& entry : l->GetLanguages())
    if (entry.name == "Russian") russian = entry.messageNum;
  ASSERT_GE(russian, 0);
  quillow::Cont* before = h.cont();
  l->SetLanguage(russian);

  // Read before another frame runs, while the old scene's Cont can still be looked at; the save,
  // the stored name and the new texts must all be there as soon as SetLanguage returns.
  EXPECT_TRUE(before->cSave) << "saved as on quit";
  EXPECT_NE(h.Setting("pl", ""), "");
  EXPECT_EQ(h.Setting("lang"), "Russian");
  EXPECT_EQ(Localization::GetText(16), "Настроение");
  std::vector<std::string> scenes;
  for (int i = 0; i < 20; ++i) {
    h.Frames(1, 0.0f);
    // Adds a scene only when it differs from the last one, so the list holds the path taken and
    // not one entry per frame. The loop ends once the room has loaded, or after 20 frames.
    if (scenes.empty() || scenes.back() != h.activeScene()) scenes.push_back(h.activeScene());
    if (scenes.size() > 1 && h.cont() && h.cont()->loaded) break;
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "Main"}));
  EXPECT_EQ(Localization::GetText(16), "Настроение");
  EXPECT_EQ(Localization::use(), l) << "the one Localization lives on";
  // Passing through the loading scene again could leave a second component behind, which use()
  // alone would not reveal.
  int count = 0;
  for (auto* c : h.engine().components())
    if (dynamic_cast<Localization*>(c) && !c->destroyed()) ++count;
  EXPECT_EQ(count, 1);
}

}  // namespace

// Names, the city and the account's login and password are typed into fields under the text
// window: the window's kind decides which fields show and what they edit.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "game/controller/Cont.h"
#include "game/text/Localization.h"
#include "game/text/ProfanityFilter.h"
#include "game/text/TextNumber.h"
#include "game/ui/GUIManager.h"
#include "game/ui/TextBox.h"
#include "harness/GameHarness.h"

namespace {

using engine::GuiWidgetKind;
using harness::GameHarness;
using quillow::AccountFields;
using quillow::GUIManager;
using quillow::Localization;
using quillow::NameSelectionType;
using quillow::ProfanityFilter;

// Looks the manager up at each call, so no pointer is carried over from one test's game to the
// next.
GUIManager* NameEntryGui() { return GUIManager::use(); }
using quillow::T;

// The text fields (and password fields) of the last frame, in drawing order.
std::vector<engine::RecordedCall> Fields(GameHarness& h) {
  // The calls are copied, so a list a test keeps still describes the fields as they were when it
  // was taken, even after more frames are drawn.
  std::vector<engine::RecordedCall> fields;
  for (const auto& c : h.gui().calls())
    if (c.kind == GuiWidgetKind::TextField || c.kind == GuiWidgetKind::PasswordField) fields.push_back(c);
  return fields;
}

// A returning player's room, with the four pets, and a text window of this kind open and grown.
std::unique_ptr<GameHarness> WindowOf(NameSelectionType kind) {
  auto h = GameHarness::Returning();
  h->cont()->data.a.emplace(4);
  NameEntryGui()->SetText("Title", "Body");
  NameEntryGui()->SelectedName = kind;
  // Thirty frames give the window time to grow, so callers find the field drawn and can type at
  // once.
  h->Frames(30);
  return h;
}

// Typing reaches the save on the next frame; Enter only turns the page and removes the field. That
// is why the name is read both before and after the key.
TEST(NameEntry, TheTutorialsFirstPageNamesTheCharacterAndEnterGoesOn) {
  GameHarness h;
  h.StartGame();
  h.Frames(40);
  ASSERT_EQ(NameEntryGui()->tutorialNum, 0);
  auto fields = Fields(h);
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_TRUE(fields[0].focused) << "the name can be typed at once, without a click";
  // The field opens with whatever name the save holds and typing adds to it, so that text goes
  // first. Twenty deletions cover the sixteen letters a typed name may have.
  h.gui().Backspace(20);
  h.gui().Type("Quill");
  h.Frames(1);
  EXPECT_EQ(h.cont()->data.name, "Quill");
  EXPECT_EQ(Fields(h)[0].text, "Quill");
  h.engine().input().PressKey(engine::Key::Enter);
  h.Frames(30);
  EXPECT_EQ(NameEntryGui()->tutorialNum, 1) << "Enter confirms the page";
  EXPECT_TRUE(Fields(h).empty());
  EXPECT_EQ(h.cont()->data.name, "Quill");
}

// One paste and what the save holds one frame later. Kept is the part before the first colon,
// apostrophe, double quote or backquote, and at most sixteen letters of it: "O'Neil" leaves "O".
struct TypedCase {
  const char* name;
  std::string typed;
  std::string stored;
};

class TypedName : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedName, IsStoredWithinTheRules) {
  auto h = WindowOf(NameSelectionType::PlayerName);
  h->cont()->data.name.clear();
  // The text arrives whole in a single frame, so the cut has to find a forbidden character in the
  // middle of the input, not just at its end.
  h->engine().input().Paste(GetParam().typed);
  h->Frames(1);  // what the frame typed is already cut when it is kept
  EXPECT_EQ(h->cont()->data.name, GetParam().stored);
}

// The Cyrillic case has eighteen characters and keeps sixteen. These letters take two bytes each
// in UTF-8, so a cut at sixteen bytes would leave only eight of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedName,
    ::testing::Values(TypedCase{"Plain", "Quill", "Quill"}, TypedCase{"ColonInTheMiddle", "Ann:Lee", "Ann"},
                      TypedCase{"Apostrophe", "O'Neil", "O"}, TypedCase{"DoubleQuote", "Bo\"b", "Bo"},
                      TypedCase{"Backquote", "Ja`ne", "Ja"}, TypedCase{"ForbiddenFirst", ":Anna", ""},
                      TypedCase{"TwentyCharactersCutToSixteen", "abcdefghijklmnopqrst", "abcdefghijklmnop"},
                      TypedCase{"CyrillicCountsLetters", "Александра Петрова", "Александра Петро"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Here the name is put straight into the save and nothing is typed. Drawing the field for one
// frame is enough to change the stored name itself, not only the text on screen.
TEST(NameEntry, AStoredNameWithAForbiddenCharacterIsCutWhenShown) {
  auto h = WindowOf(NameSelectionType::PlayerName);
  h->cont()->data.name = "Max:power";
  h->Frames(1);
  EXPECT_EQ(h->cont()->data.name, "Max");
}

// The flag tells whether text 819, the warning, must be on screen. The warning never alters the
// name.
struct WarningCase {
  const char* name;
  NameSelectionType kind;
  std::string typed;
  bool warned;
};

class NameWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(NameWarning, ShowsWhileTheNameHoldsAListedWord) {
  auto h = WindowOf(GetParam().kind);
  h->cont()->data.name.clear();
  // A case may edit the character's name or a pet's, so both are emptied; leftover text would
  // stand beside the paste and break the comparison with what was typed.
  if (h->cont()->data.a)
    for (auto& pet : *h->cont()->data.a) pet.name.clear();
  h->engine().input().Paste(GetParam().typed);
  // The first frame stores the pasted name, the second draws with it already in place.
  h->Frames(2);
  EXPECT_EQ(h->gui().HasText(T(819)), GetParam().warned);
  ASSERT_EQ(Fields(*h).size(), 1u);
  EXPECT_EQ(Fields(*h)[0].text, GetParam().typed) << "the name stays as typed";
}

// The search looks for lower-cased words anywhere in the name, which is why a word inside a longer
// one and a name in capitals are both found. The city's name is left out of the check.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameWarning,
    ::testing::Values(WarningCase{"Harmless", NameSelectionType::PlayerName, "Quill", false},
                      WarningCase{"InsideALongerWord", NameSelectionType::PlayerName, "Dickens", true},
                      WarningCase{"CyrillicCapitals", NameSelectionType::PlayerName, "СУКА", true},
                      WarningCase{"PetName", NameSelectionType::CatName, "Shitty", true},
                      WarningCase{"TheCityIsNotTested", NameSelectionType::CityName, "Shitty", false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(NameEntry, EachPetsFieldEditsThatPet) {
  // The order matters: the kind at position n must edit the pet at position n of the save.
  const std::vector<NameSelectionType> kinds = {NameSelectionType::CatName, NameSelectionType::DogName,
                                                NameSelectionType::RareCatName, NameSelectionType::CaracalName};
  auto h = WindowOf(NameSelectionType::None);
  for (size_t n = 0; n < kinds.size(); ++n) {
    NameEntryGui()->SelectedName = kinds[n];
    // A frame passes between choosing the kind and typing, so the field for that pet is drawn
    // before the text comes.
    h->Frames(1);
    h->gui().Type("P" + std::to_string(n));
    h->Frames(1);
  }
  const auto& pets = *h->cont()->data.a;
  // Compared only after the last field was used, so a field that also overwrote an earlier pet
  // would be caught.
  for (size_t n = 0; n < kinds.size(); ++n) EXPECT_EQ(pets[n].name, "P" + std::to_string(n));
}

// With no pets in the save the field is still drawn, but typing into it neither creates an entry
// nor leaves text behind in the field.
TEST(NameEntry, APetTheSaveDoesNotHoldYetKeepsNothing) {
  auto h = WindowOf(NameSelectionType::None);
  h->cont()->data.a.reset();
  NameEntryGui()->SelectedName = NameSelectionType::DogName;
  h->Frames(1);
  h->gui().Type("Rex");
  h->Frames(2);
  EXPECT_FALSE(h->cont()->data.a.has_value());
  ASSERT_EQ(Fields(*h).size(), 1u);
  EXPECT_EQ(Fields(*h)[0].text, "");
}

// The city lives in the controller itself while the names live in its save data, so this field
// writes to another place than the others.
TEST(NameEntry, TheCityFieldEditsTheControllersCity) {
  auto h = WindowOf(NameSelectionType::CityName);
  h->cont()->city.clear();
  h->gui().Type("Омск");
  h->Frames(1);
  EXPECT_EQ(h->cont()->city, "Омск");
}

TEST(NameEntry, ClosingTheWindowHidesTheFieldsAndEndsTyping) {
  auto h = WindowOf(NameSelectionType::CityName);
  ASSERT_EQ(Fields(*h).size(), 1u);
  ASSERT_TRUE(h->gui().typing());
  h->engine().input().PressBack();  // Escape
  h->Frames(30);
  EXPECT_EQ(NameEntryGui()->SelectedName, NameSelectionType::None);
  EXPECT_TRUE(Fields(*h).empty());
  EXPECT_FALSE(h->gui().typing());
  // Read after the window has closed; the text typed next must leave it as it is, which shows that
  // the focus went away together with the field.
  const std::string city = h->cont()->city;
  h->gui().Type("late");
  h->Frames(1);
  EXPECT_EQ(h->cont()->city, city);
}

// SelectName runs as a coroutine: starting it leaves the kind unset, and the field appears once
// frames have run. A caller cannot count on the field right after the start.
TEST(NameEntry, SelectNameAsksForTheCharactersNameAfterTheFrame) {
  auto h = WindowOf(NameSelectionType::None);
  NameEntryGui()->StartCoroutine(NameEntryGui()->SelectName());
  EXPECT_EQ(NameEntryGui()->SelectedName, NameSelectionType::None);
  h->Frames(2);
  EXPECT_EQ(NameEntryGui()->SelectedName, NameSelectionType::PlayerName);
  EXPECT_EQ(Fields(*h).size(), 1u);
}

// The account dialogs: what the sync service can do decides the fields.
struct AccountCase {
  const char* name;
  NameSelectionType kind;
  AccountFields can;                 // only the three capabilities are read
  std::vector<GuiWidgetKind> drawn;  // the fields, in drawing order
  // Numbers of texts that must be on screen. An empty list checks nothing; it does not demand that
  // labels are absent.
  std::vector<int> labels;
};

class AccountDialog : public ::testing::TestWithParam<AccountCase> {};

TEST_P(AccountDialog, ShowsTheFieldsTheServiceCanUse) {
  const AccountCase& c = GetParam();
  // Declared before the harness, so these strings are destroyed after it and outlive a game whose
  // callback points at them.
  std::string login = "bob", password = "hunter2", temp = "";
  auto h = GameHarness::Returning();
  NameEntryGui()->accountFields = [&] {
    AccountFields f = c.can;
    f.login = &login;
    f.password = &password;
    f.tempData = &temp;
    return f;
  };
  NameEntryGui()->SetText("Account", "Body");
  NameEntryGui()->SelectedName = c.kind;
  h->Frames(30);
  std::vector<GuiWidgetKind> kinds;
  for (const auto& f : Fields(*h)) kinds.push_back(f.kind);
  // The comparison includes the order: where both fields show, the password is drawn before the
  // login.
  EXPECT_EQ(kinds, c.drawn);
  for (int label : c.labels) EXPECT_TRUE(h->gui().HasText(T(label))) << label;
  // The plain password must not appear in the text of any recorded call, whatever widget drew it.
  for (const auto& call : h->gui().calls()) EXPECT_EQ(call.text.find("hunter2"), std::string::npos);
  // The callback refers to local variables of this test, so it is taken away before they go out of
  // scope.
  NameEntryGui()->accountFields = nullptr;
}

constexpr auto kText = GuiWidgetKind::TextField;
constexpr auto kPassword = GuiWidgetKind::PasswordField;

// Merging needs only its own capability to show both fields, and the dialogs for a new password or
// login need none. Registering shows the login alone, and only where user names can be changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountDialog,
    ::testing::Values(
        AccountCase{"EnterWithPasswords",
                    NameSelectionType::EnterMenu,
                    {.usesPasswords = true, .canChangeUserName = true},
                    {kPassword, kText},
                    {270, 271}},
        AccountCase{"EnterWithoutPasswords", NameSelectionType::EnterMenu, {.canChangeUserName = true}, {kText}, {270}},
        AccountCase{"RegisterWithUserNames", NameSelectionType::Register, {.canChangeUserName = true}, {kText}, {270}},
        AccountCase{"RegisterWithoutUserNames", NameSelectionType::Register, {.usesPasswords = true}, {}, {}},
        AccountCase{"Merge", NameSelectionType::MergeMenu, {.supportsMerging = true}, {kPassword, kText}, {270, 271}},
        AccountCase{"NoMerging", NameSelectionType::MergeMenu, {.usesPasswords = true}, {}, {}},
        AccountCase{"NewPassword", NameSelectionType::NewPassword, {}, {kPassword}, {272}},
        AccountCase{"NewLogin", NameSelectionType::NewLogin, {}, {kText}, {270}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(NameEntry, TheLogInDialogKeepsWhatIsTypedInEachField) {
  std::string login, password;
  auto h = GameHarness::Returning();
  NameEntryGui()->accountFields = [&] {
    return AccountFields{.login = &login, .password = &password, .usesPasswords = true, .canChangeUserName = true};
  };
  NameEntryGui()->SetText("Account", "Body");
  NameEntryGui()->SelectedName = NameSelectionType::EnterMenu;
  h->Frames(30);
  // The password field comes first and has the focus when the dialog opens, so this text lands
  // there without a press.
  h->gui().Type("s3cret");
  h->Frames(1);
  auto fields = Fields(*h);
  ASSERT_EQ(fields.size(), 2u);
  // Five units in from the corner lies inside the second field; the press moves the focus from the
  // password to the login.
  ASSERT_TRUE(h->gui().PressAt({fields[1].rect.x + 5, fields[1].rect.y + 5}));
  h->gui().Type("anna");
  h->Frames(1);
  EXPECT_EQ(password, "s3cret");
  EXPECT_EQ(login, "anna");
  // One bullet for each of the six typed characters: the screen shows the mask while the string
  // behind it keeps the real text.
  EXPECT_EQ(Fields(*h)[0].text, "••••••");
  NameEntryGui()->accountFields = nullptr;
}

TEST(ProfanityWords, TheGameReadsBothLanguagesLists) {
  auto h = GameHarness::Returning();
  const auto& words = ProfanityFilter::profanityWords();
  // Counts both languages together, so adding or removing a word in either list changes this
  // number.
  EXPECT_EQ(words.size(), 35u);
  EXPECT_TRUE(ProfanityFilter::ContainsProfanity("FUCK"));
  EXPECT_TRUE(ProfanityFilter::ContainsProfanity("Пиздец"));
  for (const auto& w : words) EXPECT_EQ(w, ProfanityFilter::ToLower(w)) << "entries are lower-case";
}

// Ё stands outside the run from А to Я in Unicode, so shifting that range alone would miss it.
// Spaces, digits and small letters pass through unchanged.
TEST(ProfanityWords, LowerCasingTakesLatinAndCyrillicCapitals) {
  EXPECT_EQ(ProfanityFilter::ToLower("QuILL АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ 12"),
            "quill абвгдеёжзийклмнопрстуфхцчшщъыьэюя 12");
}

TEST(ProfanityWords, AnEmptyEntryMatchesNothing) {
  auto h = GameHarness::Returning();
  // A copy, not a reference: the word list is shared by the whole program and is replaced on the
  // next line, so the test has to put the old words back at its end.
  const std::vector<std::string> kept = ProfanityFilter::profanityWords();
  ProfanityFilter::SetWords({{"", "Boo"}});
  EXPECT_FALSE(ProfanityFilter::ContainsProfanity("Anna"));
  // "Boo" is found in "taboo", so the capital in a list entry does not prevent a match.
  EXPECT_TRUE(ProfanityFilter::ContainsProfanity("taboo"));
  ProfanityFilter::SetWords({kept});
}

}  // namespace

// The save text: how the game record is written, read back into the scene's record,
// merged into the stored text, and how older texts are understood.
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/data/GameData.h"
#include "game/data/Rounding.h"
#include "game/data/SaveJson.h"

namespace quillow {
namespace {

using ::testing::HasSubstr;

// Collects the log lines written while it lives.
class LogCapture {
 public:
  // Echo goes off before the subscription, so expected warnings stay out of the test output. The
  // callback holds `this`, so the object must stay where it was built.
  LogCapture() {
    engine::Log::SetEcho(false);
    id_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { lines.push_back(e); });
  }
  // Unsubscribes first, because the callback writes into `lines`, which dies right after this
  // body. Echo is turned on whatever it was before, so when one capture lives inside another, the
  // end of the inner one brings the echo back.
  ~LogCapture() {
    engine::Log::Unsubscribe(id_);
    engine::Log::SetEcho(true);
  }
  std::vector<engine::LogEntry> lines;

 private:
  // The handle from Subscribe, kept only so that the destructor can end this one subscription.
  int id_ = 0;
};

// A record with every field set to something other than its default.
GameData FullRecord() {
  // The round trip reads into a default record, so a field left at its default here would come
  // back right even if the reader ignored it. Give each new field a different value.
  GameData g;
  g.name = "Quill \"the\" Pillow";
  // These are doubles and `coof` below holds floats. 0.1 and 0.1f are different numbers, yet each
  // has to be written as 0.1 and come back as itself.
  g.states = std::vector<double>{100, 75.5, 0.1};
  g.coof = std::vector<float>{0.1f, 1.0f / 3.0f, 100.0f};
  g.action = 3;
  g.allTime = 123456.0;
  g.money = -7;
  g.cEat = 4;
  g.eat = Item{true, true, 12.5};
  g.lamp = true;
  g.posters = std::vector<int>{0, 3, 1};
  g.figures = std::vector<int>{2, 0};
  g.pillowBack = true;
  g.pillowTimer = std::vector<double>{0, 3600.25};
  g.pCoof = 2;
  g.windowOpen = true;
  ShopSave pillows;
  pillows.name = "pillows";
  pillows.cUse = 1;
  pillows.items = std::vector<Item>{{true, false, 0}, {false, true, 30}};
  ShopSave posters;
  posters.name = "posters";
  posters.items = std::vector<Item>{{false, true, 7.5}};
  // The last group is a default one: its empty name is written as null and its item list as [],
  // and both must read back the same.
  g.shop = std::vector<ShopSave>{pillows, posters, ShopSave{}};
  g.events = std::vector<int>{1, 0, 2};
  g.cEvent = 5;
  g.games = std::vector<GameSave>{{120, 9, 40, true, 41}};
  g.doorEvent = 1;
  g.lastEventDay = 200;
  g.lastEventTime = 1e-7f;
  g.loan = Loan{2, 86400.0f};
  g.autoMode = true;
  g.speedTime = 0.3f;
  g.nootrop = 6;
  g.d = 11;
  g.r = 2;
  AnimalClass cat;
  cat.name = "Tom";
  cat.s = true;
  cat.h = true;
  cat.sp = 7.25f;
  cat.skin = 1;
  cat.skins = std::vector<bool>{true, false, true};
  g.a = std::vector<AnimalClass>{cat, AnimalClass{}};
  // The sum is 0.30000000000000004, not 0.3, so it comes back equal only if all 17 digits are
  // written.
  g.aTimes = std::vector<double>{0.1 + 0.2, 5};
  g.pcUpg = 3;
  // Just under the largest float, about 3.4028235e38: it must come back as itself and not be
  // pulled to the limit.
  g.wl = WorkLearning{4, 3.4e38f};
  g.t = 150;
  g.l = 1;
  g.cl = true;
  g.fr = true;
  g.frM = 12;
  g.aquaData = std::vector<double>{1, 2.5};
  g.plantData = std::vector<double>{604800};
  g.aquaTime = 59.9f;
  g.giftNum = 8;
  g.lampStat = std::vector<bool>{false, true};
  g.revives = 2;
  g.infRevive = true;
  g.coffeeMachine = true;
  g.spice = true;
  g.lOff = true;
  g.deadTime = 16.5f;
  g.tTime = 1000.1f;
  g.mask = ObjWithCountAndTimer{3, 60.5f};
  g.tp = 9;
  g.tasks = std::vector<DataTask>{{4, 0.5}, {7, 3}};
  g.compliteTasks = 13;
  g.lastTime = 2;
  g.wTimer = 0.7f;
  g.brokenInternet = 900.0f;
  g.waterTime = 2.2f;
  g.waterCount = 5;
  g.tulpaSettings = TulpaSettings{2, true, 3, 1, 4};
  return g;
}

// The scene's record that a save is read into.
GameData InitialRecord() {
  // The values differ from those of a new GameData, so a test can tell a field that was kept from
  // one that was reset.
  GameData g;
  g.name = "scene name";
  g.money = 50;
  g.nootrop = 1;
  g.states = std::vector<double>{1, 2, 3};
  g.eat = Item{true, true, 9};
  g.wl = WorkLearning{2, 5};
  ShopSave group;
  group.name = "pillows";
  group.cUse = 1;
  group.items = std::vector<Item>{{true, false, 0}};
  g.shop = std::vector<ShopSave>{group};
  return g;
}

// --- writing ---------------------------------------------------------------

TEST(SaveJsonWrite, SmallRecordsAreCompactWithFractionsAndNulls) {
  // The 5 becomes 5.0: a field with a fractional type is written with a fraction even when its
  // value is whole.
  EXPECT_EQ(Serialize(Item{true, false, 5}), R"({"s":true,"o":false,"t":5.0})");
  EXPECT_EQ(Serialize(ShopSave{}), R"({"name":null,"cUse":0,"items":[]})");
  AnimalClass pet;
  pet.name = "Rex";
  pet.sp = 2;
  // `skins` was never set, so it is null, while the item list of a default group above exists and
  // is written as [].
  EXPECT_EQ(Serialize(pet), R"({"name":"Rex","s":false,"h":false,"sp":2.0,"skin":0,"skins":null})");
  // The inner braces fill `num` and `t`, which come out flat ahead of the option's own keys, not
  // as a nested object.
  EXPECT_EQ(Serialize(LoanOption{{1, 0.5f}, 100, 130, 0.1f}), R"({"num":1,"t":0.5,"money":100,"win":130,"coof":0.1})");
}

TEST(SaveJsonWrite, NewRecordWritesNullsAndZeros) {
  std::string text = Serialize(GameData{});
  // A new record holds no text of its own, so any blank found here would come from the formatting.
  EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos) << text;
  // rfind with position 0 can match only at the very start, which makes this a test of the prefix.
  EXPECT_EQ(text.rfind(R"({"name":null,"states":null,"coof":null,"action":0,"allTime":0.0,"money":0,)", 0), 0u) << text;
  EXPECT_THAT(text, HasSubstr(R"("eat":null,)"));
  EXPECT_THAT(text, HasSubstr(R"("lastEventTime":0.0,"loan":null,)"));
  EXPECT_THAT(text, HasSubstr(R"("lampStat":null,)"));
  EXPECT_TRUE(text.ends_with(R"("waterCount":0,"tulpaSettings":null})")) << text;
}

TEST(SaveJsonWrite, KeysFollowTheSaveFileLayout) {
  // Compared as a whole list, order included: a key added, dropped, renamed or moved in the writer
  // fails here until this list is changed with it.
  const std::vector<std::string> expected = {"name",
                                             "states",
                                             "coof",
                                             "action",
                                             "allTime",
                                             "money",
                                             "cEat",
                                             "eat",
                                             "lamp",
                                             "posters",
                                             "figures",
                                             "pillowBack",
                                             "pillowTimer",
                                             "pCoof",
                                             "windowOpen",
                                             "shop",
                                             "events",
                                             "cEvent",
                                             "games",
                                             "doorEvent",
                                             "lastEventDay",
                                             "lastEventTime",
                                             "loan",
                                             "autoMode",
                                             "speedTime",
                                             "nootrop",
                                             "d",
                                             "r",
                                             "a",
                                             "aTimes",
                                             "pcUpg",
                                             "wl",
                                             "t",
                                             "l",
                                             "cl",
                                             "fr",
                                             "frM",
                                             "aquaData",
                                             "plantData",
                                             "aquaTime",
                                             "giftNum",
                                             "lampStat",
                                             "revives",
                                             "infRevive",
                                             "coffeeMachine",
                                             "spice",
                                             "lOff",
                                             "deadTime",
                                             "tTime",
                                             "mask",
                                             "tp",
                                             "tasks",
                                             "compliteTasks",
                                             "lastTime",
                                             "wTimer",
                                             "brokenInternet",
                                             "waterTime",
                                             "waterCount",
                                             "tulpaSettings"};
  std::vector<std::string> keys;
  // The tree needs a name, since items() only refers to it. Called on a temporary, it would leave
  // the loop reading a destroyed tree.
  const SaveTree tree = ToTree(GameData{});
  for (const auto& [key, value] : tree.items()) keys.push_back(key);
  EXPECT_EQ(keys, expected);

  // The two extra keys come after the record's last one, so the keys of the plain save keep their
  // places.
  DataWithTime travelling;
  travelling.timestamp = 1700000000;
  travelling.sync = "token";
  EXPECT_TRUE(Serialize(travelling).ends_with(R"("tulpaSettings":null,"timestamp":1700000000,"sync":"token"})"));
}

struct FloatCase {
  float value;
  const char* text;
};

class SaveJsonFloat : public ::testing::TestWithParam<FloatCase> {};

// A float is written as the shortest decimal that reads back to the same float.
TEST_P(SaveJsonFloat, WritesShortestForm) {
  // With `n` fixed at 0, only the text of the float varies between the cases.
  WorkLearning wl{0, GetParam().value};
  EXPECT_EQ(Serialize(wl), std::string(R"({"n":0,"t":)") + GetParam().text + "}");
}

// 0.1f widened to a double would print as 0.10000000149011612, so the shortest form has to be
// found for the float itself. A third needs eight digits to read back the same, and 16777216 is 2
// to the 24th, beyond which floats start to skip whole numbers.
INSTANTIATE_TEST_SUITE_P(Floats, SaveJsonFloat,
                         ::testing::Values(FloatCase{0.1f, "0.1"}, FloatCase{5.0f, "5.0"}, FloatCase{0.0f, "0.0"},
                                           FloatCase{-2.5f, "-2.5"}, FloatCase{0.3f, "0.3"},
                                           FloatCase{1.0f / 3.0f, "0.33333334"}, FloatCase{123456.7f, "123456.7"},
                                           FloatCase{16777216.0f, "16777216.0"}));

TEST(SaveJsonWrite, DoublesKeepFullPrecision) {
  DataTask task{1, 0.1 + 0.2};
  EXPECT_EQ(Serialize(task), R"({"num":1,"value":0.30000000000000004})");
  task.value = 100;
  EXPECT_EQ(Serialize(task), R"({"num":1,"value":100.0})");
}

// JSON has no infinity or NaN: an infinity is written as the largest number of its sign
// and reads back as it; only a NaN is written null, so the field keeps the scene's value.
TEST(SaveJsonWrite, NonFiniteNumbersStayReadable) {
  // One field for each case: a NaN, a float infinity of each sign, and a double infinity inside an
  // array, where the entry has to be replaced in place.
  GameData g;
  g.allTime = std::numeric_limits<double>::quiet_NaN();
  g.speedTime = std::numeric_limits<float>::infinity();
  g.wTimer = -std::numeric_limits<float>::infinity();
  g.states = std::vector<double>{-std::numeric_limits<double>::infinity(), 1};
  const std::string text = Serialize(g);
  EXPECT_THAT(text, HasSubstr(R"("states":[-1.7976931348623157e+308,1.0],)"));
  EXPECT_THAT(text, HasSubstr(R"("allTime":null,)"));
  EXPECT_THAT(text, HasSubstr(R"("speedTime":3.4028235e+38,)"));
  GameData back = InitialRecord();
  // InitialRecord leaves `allTime` unset, so it gets a value of its own here. Without one, a kept
  // value and a reset one would look the same.
  back.allTime = 9;
  EXPECT_TRUE(FillFromText(back, text).ok());
  EXPECT_EQ(back.states, (std::vector<double>{-std::numeric_limits<double>::max(), 1}));
  EXPECT_EQ(back.allTime, 9);
  // 3.4028235e+38 is the shortest text of the largest float, so reading it gives exactly that
  // float.
  EXPECT_EQ(back.speedTime, std::numeric_limits<float>::max());
  EXPECT_EQ(back.wTimer, -std::numeric_limits<float>::max());
}

// A number beyond what a float holds reads as the nearest float, never as an infinity.
TEST(SaveJsonRead, NumbersBeyondTheFieldsRangeReadAsItsLimit) {
  // 1e39 and -1e300 lie outside the float range and stop at its ends, 1e-50 is too small for a
  // float and becomes 0, and 1e300 fits the double `allTime`. The report must still be ok: unlike
  // an int that is too large, none of these counts as a value of the wrong kind.
  GameData g;
  EXPECT_TRUE(
      FillFromText(g, R"({"speedTime":1e39,"wTimer":-1e300,"aquaTime":1e-50,"allTime":1e300,"states":[-1e308]})").ok());
  EXPECT_EQ(g.speedTime, std::numeric_limits<float>::max());
  EXPECT_EQ(g.wTimer, -std::numeric_limits<float>::max());
  EXPECT_EQ(g.aquaTime, 0.0f);
  EXPECT_EQ(g.allTime, 1e300);
  EXPECT_THAT(Serialize(g), HasSubstr(R"("speedTime":3.4028235e+38,)"));
}

TEST(SaveJsonWrite, EmptyStringIsNullAndTextIsEscaped) {
  // Null on reading means "keep what is there", so an empty name in a save does not wipe the name
  // the scene's record already has.
  ClassWithName named;
  EXPECT_EQ(Serialize(named), R"({"name":null})");
  named.name = "Саша \"Q\"\n";
  EXPECT_EQ(Serialize(named), "{\"name\":\"Саша \\\"Q\\\"\\n\"}");
}

TEST(SaveJsonWrite, BrokenUtf8InANameDoesNotLoseTheSave) {
  GameData g;
  // The byte 0xFF occurs nowhere in valid UTF-8. The writer has to put U+FFFD, the bytes EF BF BD,
  // in its place and carry on, because a failure here would cost the whole save and not just the
  // name.
  g.name = "bad\xff";
  g.money = 3;
  std::string text = Serialize(g);
  EXPECT_THAT(text, HasSubstr(R"("money":3,)"));
  EXPECT_THAT(text, HasSubstr("\"name\":\"bad\xEF\xBF\xBD\""));
}

// --- reading ---------------------------------------------------------------

TEST(SaveJsonRead, KeysAbsentOrNullKeepTheScenesValues) {
  GameData g = InitialRecord();
  // Null is tried on a text, a number, a record and two arrays, while `wl` is left out altogether.
  // `nootrop` comes last to show that reading goes on after the nulls.
  FillFromText(g, R"({"name":null,"money":null,"eat":null,"shop":null,"states":null,"nootrop":4})");
  EXPECT_EQ(g.name, "scene name");
  EXPECT_EQ(g.money, 50);
  EXPECT_EQ(g.nootrop, 4);
  ASSERT_TRUE(g.eat);
  EXPECT_EQ(g.eat->t, 9);
  ASSERT_TRUE(g.shop);
  EXPECT_EQ((*g.shop)[0].name, "pillows");
  EXPECT_EQ(g.states, (std::vector<double>{1, 2, 3}));
  ASSERT_TRUE(g.wl);
  EXPECT_EQ(g.wl->n, 2);
}

TEST(SaveJsonRead, UnknownKeysAreIgnoredAtEveryDepth) {
  GameData g = InitialRecord();
  // `cat` is not a field of the record either, so it is passed over here; HasLegacyCatKey looks
  // for it in the raw text.
  FillFromText(g, R"({"future":{"x":[1,2]},"wl":{"n":3,"bonus":true},"money":7,"cat":true})");
  EXPECT_EQ(g.money, 7);
  ASSERT_TRUE(g.wl);
  EXPECT_EQ(g.wl->n, 3);
}

TEST(SaveJsonRead, NestedRecordsAndArraysAreReplacedWhole) {
  GameData g = InitialRecord();
  // Keeping the old values works only at the top level. `eat` gives just `t`, so `s` and `o` fall
  // back to false although the scene's item had both true, and three states shrink to one.
  FillFromText(g, R"({"eat":{"t":3.0},"states":[4.0],"shop":[{"cUse":2},null,{"items":null}]})");
  ASSERT_TRUE(g.eat);
  EXPECT_FALSE(g.eat->s);  // not kept from the scene's record
  EXPECT_FALSE(g.eat->o);
  EXPECT_EQ(g.eat->t, 3);
  EXPECT_EQ(g.states, std::vector<double>{4});
  ASSERT_TRUE(g.shop);
  ASSERT_EQ(g.shop->size(), 3u);
  // A group read without items gets the new group's empty list, not the scene's items.
  EXPECT_EQ((*g.shop)[0].cUse, 2);
  // The scene's first group was called "pillows". Entries are not laid over the old ones by index,
  // so the name is empty.
  EXPECT_EQ((*g.shop)[0].name, "");
  EXPECT_TRUE((*g.shop)[0].items && (*g.shop)[0].items->empty());
  // A null entry is a default group.
  EXPECT_EQ((*g.shop)[1].cUse, 0);
  EXPECT_TRUE((*g.shop)[1].items && (*g.shop)[1].items->empty());
  // A null item list keeps the new group's empty list.
  EXPECT_TRUE((*g.shop)[2].items && (*g.shop)[2].items->empty());
}

TEST(SaveJsonRead, NullEntriesOfNumberArraysReadAsZero) {
  GameData g;
  // A null entry keeps its place as 0 or false and is not dropped, because the later entries are
  // found by index: the 3 must stay at index 2.
  FillFromText(g, R"({"states":[1.5,null,3],"lampStat":[null,true],"posters":[2,null]})");
  EXPECT_EQ(g.states, (std::vector<double>{1.5, 0, 3}));
  EXPECT_EQ(g.lampStat, (std::vector<bool>{false, true}));
  EXPECT_EQ(g.posters, (std::vector<int>{2, 0}));
}

TEST(SaveJsonRead, NumbersOfEitherFormFillNumberFields) {
  GameData g;
  // 5.0 has no fractional part and so fits the int `money`, whereas 5.5 is reported as a wrong
  // kind. Whole numbers fill double and float fields alike.
  FillFromText(g, R"({"money":5.0,"allTime":12,"speedTime":7,"action":-3})");
  EXPECT_EQ(g.money, 5);
  EXPECT_EQ(g.allTime, 12.0);
  EXPECT_EQ(g.speedTime, 7.0f);
  EXPECT_EQ(g.action, -3);
}

// `text` is a single "key":value entry without commas around it; the test adds those when it puts
// the entry between its own.
struct BadValueCase {
  const char* text;
  const char* path;  // where the message says the fault is
};

class SaveJsonBadValue : public ::testing::TestWithParam<BadValueCase> {};

// A value of the wrong kind is skipped with its path: the field keeps its value, and
// everything before and after it in the text is read.
TEST_P(SaveJsonBadValue, SkipsOnlyTheBadValue) {
  GameData g = InitialRecord();
  // The bad entry sits between `nootrop` and `tp`, so the two show that the text was read on both
  // sides of it.
  std::string text = std::string(R"({"nootrop":9,)") + GetParam().text + R"(,"tp":4,"wl":{"n":6}})";
  const ReadReport report = FillFromText(g, text);
  // The text is well-formed JSON, so the fault belongs in `wrongKinds`; `parseError` is for text
  // that breaks off or cannot be parsed.
  EXPECT_TRUE(report.parseError.empty()) << report.parseError;
  ASSERT_EQ(report.wrongKinds.size(), 1u) << report.Summary();
  EXPECT_EQ(report.wrongKinds[0].path, GetParam().path);
  EXPECT_EQ(g.nootrop, 9);
  EXPECT_EQ(g.tp, 4);
  EXPECT_EQ(g.wl->n, 6);
  // From here on the scene's values are checked for the fields that most cases aim at. In the
  // cases that aim elsewhere, the same checks show that nothing else was touched.
  EXPECT_EQ(g.money, 50);
  EXPECT_EQ(g.name, "scene name");
  EXPECT_FALSE(g.lamp);
  EXPECT_EQ(g.eat->t, 9);
}

// Inside an array or a record read from the text, only the bad entry takes a default.
TEST(SaveJsonRead, ABadEntryInsideKeepsTheRestOfItsRecord) {
  GameData g = InitialRecord();
  // "x" becomes 0 and holds its place between 5 and 7. In the item, `t` falls back to 0, but `o`,
  // which comes after it, is still read.
  const ReadReport report = FillFromText(
      g, R"({"states":[5,"x",7],"shop":[{"cUse":2,"items":[{"s":true,"t":"soon","o":true}]}],"money":777})");
  ASSERT_EQ(report.wrongKinds.size(), 2u) << report.Summary();
  EXPECT_EQ(report.wrongKinds[0].path, "states[1]");
  EXPECT_EQ(report.wrongKinds[1].path, "shop[0].items[0].t");
  EXPECT_EQ(g.states, (std::vector<double>{5, 0, 7}));
  const Item& item = (*(*g.shop)[0].items)[0];
  EXPECT_TRUE(item.s);
  EXPECT_TRUE(item.o);
  EXPECT_EQ(item.t, 0);
  EXPECT_EQ((*g.shop)[0].cUse, 2);
  EXPECT_EQ(g.money, 777);
}

// The stored text with the unreadable values made null, for the next save to write over.
TEST(SaveJsonRead, UnreadableValuesCanBeClearedFromTheText) {
  GameData g = InitialRecord();
  // Holds one wrong value at the top, one deep inside an array, and an unknown key that must come
  // through untouched.
  const std::string text = R"({"name":{},"money":777,"future":{"x":1},"shop":[{"items":[{"t":"soon"}]}]})";
  const ReadReport report = FillFromText(g, text);
  ASSERT_EQ(report.wrongKinds.size(), 2u);
  // Only the values at the reported paths change. Null reads like an absent key, so the cleared
  // text no longer gives a wrong kind at those places.
  EXPECT_EQ(WithoutValuesAt(text, report.wrongKinds),
            R"({"name":null,"money":777,"future":{"x":1},"shop":[{"items":[{"t":null}]}]})");
  // This text is cut off, so the paths cannot be followed in it, and the result is an empty
  // string.
  EXPECT_EQ(WithoutValuesAt(R"({"name":{},)", report.wrongKinds), "");
}

// 3000000000 is above 2147483647, the most a 32-bit int holds, and is reported, not cut to the
// limit as a float would be. 1 does not pass for a bool, nor true for a number. Paths join keys
// with dots and count array entries from 0, so the second item of the second group is
// shop[1].items[1].
INSTANTIATE_TEST_SUITE_P(
    WrongKinds, SaveJsonBadValue,
    ::testing::Values(BadValueCase{R"("money":"lots")", "money"}, BadValueCase{R"("money":5.5)", "money"},
                      BadValueCase{R"("money":3000000000)", "money"}, BadValueCase{R"("money":true)", "money"},
                      BadValueCase{R"("lamp":1)", "lamp"}, BadValueCase{R"("name":7)", "name"},
                      BadValueCase{R"("states":{"0":1})", "states"}, BadValueCase{R"("states":[1,"x"])", "states[1]"},
                      BadValueCase{R"("eat":[true])", "eat"},
                      BadValueCase{R"("shop":[{},{"items":[{"s":true},{"t":"soon"}]}])", "shop[1].items[1].t"},
                      BadValueCase{R"("name":{})", "name"},
                      BadValueCase{R"("a":[{"skins":[true,{}]}])", "a[0].skins[1]"}));

TEST(SaveJsonRead, BrokenTextKeepsTheEntriesBeforeTheBreak) {
  GameData g = InitialRecord();
  // `money` and `wl` were complete before the text broke off and are taken. The array was still
  // open, so its 9.0 is dropped with the rest of it.
  EXPECT_FALSE(FillFromText(g, R"({"money":5,"wl":{"n":7},"states":[9.0,8)").parseError.empty());
  EXPECT_EQ(g.money, 5);
  EXPECT_EQ(g.wl->n, 7);
  EXPECT_EQ(g.states, (std::vector<double>{1, 2, 3}));  // the cut entry is not taken

  GameData h = InitialRecord();
  // Text after the closing brace is an error, but the object had been read by then, so its values
  // stay.
  EXPECT_FALSE(FillFromText(h, R"({"money":6} trailing)").parseError.empty());
  EXPECT_EQ(h.money, 6);

  GameData k = InitialRecord();
  // An empty text and a text whose outermost value is an array both report an error and leave the
  // record alone.
  EXPECT_FALSE(FillFromText(k, "").parseError.empty());
  EXPECT_FALSE(FillFromText(k, "[1,2]").parseError.empty());
  EXPECT_EQ(k.money, 50);
}

TEST(SaveJsonRead, TextsAreUnescaped) {
  GameData g;
  FillFromText(g, R"({"name":"a\"b\\c\/d\n\u00e9\u20ac\ud83d\ude00 Я"})");
  EXPECT_EQ(g.name, "a\"b\\c/d\n\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 Я");
  for (const std::string bad : {R"({"name":"\q"})", R"({"name":"\ud83d"})", R"({"name":"\u12"})", "{\"name\":\"\xC3\"}",
                                "{\"name\":\"a\nb\"}"}) {
    GameData h;
    EXPECT_FALSE(FillFromText(h, bad).parseError.empty()) << bad;
    EXPECT_EQ(h.name, "");
  }
}

TEST(SaveJsonRead, ADeeplyNestedTextIsReadUpToTheDepthNotACrash) {
  // A reader that calls itself for each bracket could run out of stack at this depth, so nesting
  // has to stop at a limit and be reported.
  const std::string deep(100000, '[');
  GameData g;
  const ReadReport report =
      FillFromText(g, R"({"money":8,"future":)" + deep + std::string(100000, ']') + R"(,"tp":2})");
  EXPECT_THAT(report.parseError, HasSubstr("nests deeper"));
  EXPECT_EQ(g.money, 8);
  // The same nesting in the stored text must not stop a save: the merge is given up and the record
  // is written on its own.
  const std::string stored = R"({"x":)" + deep + std::string(100000, ']') + "}";
  LogCapture log;
  EXPECT_EQ(BuildSaveText(g, &stored), Serialize(g));
}

TEST(SaveJsonRead, FullRecordRoundTrips) {
  const GameData full = FullRecord();
  const std::string text = Serialize(full);
  // Read into a default record, so every value in the second text must have come from the first
  // one.
  GameData back;
  FillFromText(back, text);
  EXPECT_EQ(Serialize(back), text);
  EXPECT_EQ(back.name, full.name);
  EXPECT_EQ(back.coof, full.coof);  // floats come back bit for bit
  // The comparison of texts alone would miss a number changed in the same way both times, so some
  // edge values are also compared with the originals.
  EXPECT_EQ(back.wl->t, 3.4e38f);
  EXPECT_EQ(back.lastEventTime, 1e-7f);
  EXPECT_EQ(back.aTimes, full.aTimes);
  EXPECT_EQ((*back.a)[0].skins, (std::vector<bool>{true, false, true}));
  // The save holds only `c` and `t` for the mask, so Stat() has to follow from those two.
  EXPECT_TRUE(back.mask->Stat());
}

// --- older texts -------------------------------------------------------------

TEST(SaveJsonLegacy, OldItemKeysAreRenamedAcrossTheWholeText) {
  // The name contains the word stat between escaped quotes, and the unknown "future" record has a
  // timer of its own.
  const std::string old = R"({"name":"say \"stat\": hi","eat":{"stat":true,"order":true,"timer":4.0},)"
                          R"("shop":[{"items":[{"stat":true,"order":false,"timer":0.0}]}],"future":{"timer":1}})";
  // The renaming works on the text and not on the known fields, so "future" gets its `t` too. It
  // has to come before reading, as the reader would skip the old names as unknown keys.
  const std::string renamed = ReplaceLegacyKeys(old);
  EXPECT_EQ(renamed, R"({"name":"say \"stat\": hi","eat":{"s":true,"o":true,"t":4.0},)"
                     R"("shop":[{"items":[{"s":true,"o":false,"t":0.0}]}],"future":{"t":1}})");
  GameData g;
  FillFromText(g, renamed);
  // Quotes inside a text value are escaped, so a value can never hold the bare key.
  EXPECT_EQ(g.name, "say \"stat\": hi");
  EXPECT_TRUE(g.eat->s);
  EXPECT_TRUE(g.eat->o);
  EXPECT_EQ(g.eat->t, 4);
  EXPECT_TRUE((*(*g.shop)[0].items)[0].s);
}

TEST(SaveJsonLegacy, TextWithoutOldKeysIsUnchanged) {
  // A text in the current form passes through unchanged, so the renaming can be run on any stored
  // text, and running it twice does no harm.
  const std::string text = Serialize(FullRecord());
  EXPECT_EQ(ReplaceLegacyKeys(text), text);
}

struct CatCase {
  const char* text;
  bool owned;
};

class SaveJsonCat : public ::testing::TestWithParam<CatCase> {};

TEST_P(SaveJsonCat, OldCatKey) { EXPECT_EQ(HasLegacyCatKey(GetParam().text), GetParam().owned) << GetParam().text; }

// The search is for ,"cat":true as it stands in the text, at any depth: the sixth case counts
// because of its nested key although the outer one is false. A longer key, a quoted "true" and a
// value cut short do not match.
INSTANTIATE_TEST_SUITE_P(Texts, SaveJsonCat,
                         ::testing::Values(CatCase{R"({"money":1,"cat":true})", true},
                                           CatCase{R"({"money":1,"cat":false})", false},
                                           CatCase{R"({"cat":true})", false},  // not after a comma
                                           CatCase{R"({"money":1,"cats":true})", false},
                                           CatCase{R"({"money":1,"cat":tr)", false},
                                           CatCase{R"({"a":1,"cat":false,"b":{"x":0,"cat":true}})", true},
                                           CatCase{R"({"money":1,"cat":"true"})", false}, CatCase{"", false}));

// --- merging into the stored text -----------------------------------------------

TEST(SaveJsonMerge, KeepsUnknownKeysAtEveryDepthAndReplacesArrays) {
  const SaveTree stored =
      SaveTree::parse(R"({"money":1,"old":5,"wl":{"n":1,"legacy":{"deep":1,"keep":2}},"states":[1,2,3],)"
                      R"("eat":{"s":true},"list":[{"x":1}],"kind":{"was":"object"}})");
  const SaveTree fresh =
      SaveTree::parse(R"({"money":2,"wl":{"n":3,"legacy":{"deep":9}},"states":[9],"eat":null,"list":[],)"
                      R"("kind":[1],"added":{"v":1},"addedNull":null})");
  // Keys keep the stored order, with new ones at the end. Records merge key by key, so `deep` goes
  // from 1 to 9 while `keep` stays 2. A fresh null leaves a stored `eat` alone but is added where
  // there was no key. Arrays are replaced whole, even by an empty one, and where the kinds differ,
  // as in `kind`, the fresh value wins.
  EXPECT_EQ(MergeTrees(stored, fresh).dump(),
            R"({"money":2,"old":5,"wl":{"n":3,"legacy":{"deep":9,"keep":2}},"states":[9],)"
            R"("eat":{"s":true},"list":[],"kind":[1],"added":{"v":1},"addedNull":null})");
}

TEST(SaveJsonMerge, NullInsideANestedRecordKeepsTheStoredValue) {
  const SaveTree stored = SaveTree::parse(R"({"a":{"b":{"c":1,"d":2}}})");
  const SaveTree fresh = SaveTree::parse(R"({"a":{"b":{"c":null,"d":3}}})");
  // The fresh null leaves `c` at 1, while `d` beside it still goes from 2 to 3.
  EXPECT_EQ(MergeTrees(stored, fresh).dump(), R"({"a":{"b":{"c":1,"d":3}}})");
}

TEST(SaveJsonMerge, SaveKeepsKeysOfOtherVersions) {
  GameData g = FullRecord();
  const std::string stored =
      R"({"money":1,"fromNewer":[1,2],"wl":{"n":0,"t":0.0,"bonus":3},"mask":{"c":1,"shape":"cat"}})";
  // Makes the fresh loan null, while the stored text has no such key.
  g.loan.reset();
  const std::string text = BuildSaveText(g, &stored);
  SaveTree out = SaveTree::parse(text);
  EXPECT_EQ(out["fromNewer"], SaveTree::parse("[1,2]"));
  EXPECT_EQ(out["wl"].dump(), R"({"n":4,"t":3.4e+38,"bonus":3})");
  // `c` is updated in its stored place, `shape` stays behind it, and `t`, which the stored mask
  // lacked, goes to the end.
  EXPECT_EQ(out["mask"].dump(), R"({"c":3,"shape":"cat","t":60.5})");
  EXPECT_EQ(out["money"], -7);
  ASSERT_TRUE(out.contains("loan"));  // a key the stored text lacked is added, even as null
  EXPECT_TRUE(out["loan"].is_null());

  // Reading the merged text gives the record back.
  GameData back;
  FillFromText(back, text);
  // The extra keys are ignored on reading, so a merged save loads the same as a plain one.
  EXPECT_EQ(Serialize(back), Serialize(g));
}

class SaveJsonMergeText : public ::testing::TestWithParam<const char*> {};

// The save merges straight from the stored text; it must give what merging the two trees
// gives, written compactly.
TEST_P(SaveJsonMergeText, AgreesWithTheTreeMerge) {
  GameData g = FullRecord();
  g.loan.reset();
  // An empty name is written as null, which has to give way to the stored "Old" in one of the
  // cases. It also removes the only text in the record with spaces in it, which the check for
  // compactness below would trip over.
  g.name.clear();
  const std::string stored = GetParam();
  const std::string text = BuildSaveText(g, &stored);
  EXPECT_EQ(SaveTree::parse(text), MergeTrees(SaveTree::parse(stored), ToTree(g))) << text;
  EXPECT_EQ(text.find_first_of(" \n"), std::string::npos) << "not compact: " << text;
}

INSTANTIATE_TEST_SUITE_P(
    StoredTexts, SaveJsonMergeText,
    ::testing::Values(R"({})", R"({"money":1,"name":"Old","loan":{"num":1,"t":5.0,"x":[1, {"y" : null}]}})",
                      "{ \"old\" : [ 1 , 2 ] ,\n \"wl\" : { \"n\" : 1 , \"more\" : { \"a\" : \"b\\u00e9\" } } }",
                      R"({"eat":5,"states":{"was":"object"},"shop":[{"name":"kept?","extra":1}],"tulpaSettings":null})",
                      R"({"mask":{"c":1},"mask":{"t":2.0,"old":true},"m\u006fney":3,"\u00e9":"\u00e9"})",
                      R"({"wl":{"n":1,"wl":{"n":2}},"a":[],"unknown":{"deep":{"deeper":[[],{}]}}})"));

TEST(SaveJsonMerge, BrokenStoredTextsFallBack) {
  const GameData g = FullRecord();
  LogCapture log;
  // Each of these begins with { and ends with }, and the fault lies inside: a comma too many, two
  // objects, brackets that do not match, a bad escape, a bad byte, a leading zero, a cut word, a
  // brace never closed.
  for (const std::string stored : {R"({"money":1,})", R"({"money":1}{"x":1})", R"({"a":[1,2}})", R"({"a":"\x"})",
                                   "{\"a\":\"\xff\"}", R"({"a":01})", R"({"a":tru})", R"({"wl":{"n":1})"}) {
    EXPECT_EQ(BuildSaveText(g, &stored), Serialize(g)) << stored;
  }
  // One warning for each of the eight texts.
  EXPECT_EQ(log.lines.size(), 8u);
}

TEST(SaveJsonMerge, StoredTextThatIsNoSaveIsOverwritten) {
  const GameData g = FullRecord();
  const std::string plain = Serialize(g);
  LogCapture log;
  // A null pointer means that there is no stored text, and the record is then written plainly.
  EXPECT_EQ(BuildSaveText(g, nullptr), plain);
  for (const std::string stored : {"", "[]", "{", "not json"}) EXPECT_EQ(BuildSaveText(g, &stored), plain) << stored;
  // Having no save yet is an ordinary state, so unlike a damaged save it leaves nothing in the
  // log.
  EXPECT_TRUE(log.lines.empty());
}

TEST(SaveJsonMerge, UnreadableStoredTextFallsBackWithTheWarning) {
  const GameData g = FullRecord();
  const std::string stored = R"({"money":1,})";
  LogCapture log;
  EXPECT_EQ(BuildSaveText(g, &stored), Serialize(g));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
  // The parser's own reason stands between the fixed beginning and end of the message, so only
  // those two are compared.
  EXPECT_EQ(log.lines[0].message.rfind("Ошибка при мерже JSON данных: ", 0), 0u) << log.lines[0].message;
  EXPECT_TRUE(log.lines[0].message.ends_with(". Используем стандартную сериализацию.")) << log.lines[0].message;
}

struct CheckCase {
  const char* text;
  bool ok;
};

class SaveJsonCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SaveJsonCheck, OnlyObjectTextsPass) { EXPECT_EQ(CheckJson(GetParam().text), GetParam().ok); }

// Only the outer shape counts: a lone { fails although it starts like an object, and a single
// leading space fails a text that is otherwise good.
INSTANTIATE_TEST_SUITE_P(Texts, SaveJsonCheck,
                         ::testing::Values(CheckCase{"", false}, CheckCase{"[]", false}, CheckCase{"{", false},
                                           CheckCase{"}", false}, CheckCase{"{}", true},
                                           CheckCase{R"({"money":5})", true}, CheckCase{R"( {"money":5})", false}));

// --- rounding at save ------------------------------------------------------------

TEST(SaveRounding, NearestThroughSinglePrecisionHalvesToEven) {
  // Halves go to the even neighbour: 1.5 and 2.5 both give 2. The value passes through a float
  // first, so 2.5000001 becomes 2.5 and then 2, where rounding the double would give 3. 16777217
  // has no float of its own and lands on 16777216.
  const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2},       {2.5, 2},
                                             {-2.5, -2}, {3.7, 4},       {2.4999, 2},
                                             {-0.4, 0},  {2.5000001, 2}, {16777217.0, 16777216.0}};
  for (const auto& [in, out] : cases) EXPECT_EQ(RoundLikeSave(in), out) << in;
}

}  // namespace
}  // namespace quillow

/*
 * Runs content descriptions through a real engine on a temporary folder of assets, from the JSON
 * entry to the object, picture or font handed to the caller. The fixture writes the files, loads
 * an empty scene with a "Room/Lamp" parent and supplies the component that hosts loading and
 * placing routines. Requests mostly finish over later frames, so a test asks, steps the engine and
 * then looks at the answers, the scene, the log and the store's request count. The caches and the
 * routine runner are static and outlive a test, so they are reset around each one. The later tests
 * build saves and dates and check which contents each of them calls for.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/AssetStore.h"
#include "engine/ComponentRegistry.h"
#include "engine/CredentialStore.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "game/content/ContentLoader.h"
#include "game/content/DataKinds.h"
#include "game/content/DownloadableContentGroup.h"
#include "game/content/FontDownloadableContent.h"
#include "game/content/LocalizedTextureDownloadableContent.h"
#include "game/content/PictureKinds.h"
#include "game/content/RoomObjectKinds.h"
#include "game/content/SpecialTimeDownloadableContent.h"
#include "game/data/GameData.h"
#include "game/text/Localization.h"

namespace {

namespace fs = std::filesystem;
using quillow::InstantiateType;
using json = nlohmann::json;

// The size matters to the sprite test below, which expects a rectangle of 40 by 20 from this
// picture. The other tests only need a file that loads.
const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"></svg>)";

// A component that only hosts routines, standing in for the game's routine runner.
class Host : public engine::Component {};

// Owns one engine and one asset folder per test. SetUp has a strict order: files, component type,
// log, engine, scene, caches, then the runner, since each step relies on those before it.
class ContentKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders, which TearDown deletes whole.
    dir_ = fs::temp_directory_path() / ("quillow-kinds-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The build list names the scenes by position, so LoadScene(0) below opens "Empty".
    Write("scenes/build.json", R"({"scenes": ["Empty"]})");
    Write("scenes/Empty.json", R"({"objects": []})");
    Write("pictures/en.svg", kSvg);
    Write("pictures/ru.svg", kSvg);
    Write("pictures/any.svg", kSvg);
    Write("pictures/fallback.svg", kSvg);
    // A lamp with its light on a child, the way the room's lamps are built.
    Write("room/lamp-2.json", R"({"name": "lamp-2", "position": [1, 2, 3], "scale": [2, 2, 2],
      "children": [{"name": "Bulb", "components": [{"type": "Light", "fields": {"intensity": 0.5}}]}]})");
    Write("room/tree.json", R"({"name": "tree", "position": [0, 1, 0]})");
    // The lamp file names its component by the text "Light". The type has to be known under that
    // name before the first copy is built from the file.
    engine::ComponentRegistry::Register<engine::Light>("Light");
    engine::Log::SetEcho(false);
    // Subscribes before the engine exists, so messages from its start are collected too. The
    // callback holds this fixture, which is why TearDown has to unsubscribe.
    logId_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { logs.push_back(e.message); });
    engine::EngineConfig config;
    config.assetsDir = dir_.string();
    engine_ =
        std::make_unique<engine::Engine>(config, engine::SettingsStore::Open(":memory:"),
                                         std::make_unique<engine::CredentialStore>((dir_ / "credentials").string()));
    engine_->scenes().LoadScene(0);
    // One frame lets the requested scene come in, so the objects created below belong to it.
    Step();
    // These caches belong to the classes and not to the engine, so a lamp or a failure remembered
    // by an earlier test would change the request counts here.
    ClearCaches();
    // Lamps are placed under "Room/Lamp". The chair test depends on this being the room's only
    // child at the start.
    scene()->CreateObject("Room")->CreateChild("Lamp");
    host_ = scene()->CreateObject("Runner")->AddComponent<Host>();
    // Routines run on the component returned here. The function reads host_ at each call and holds
    // the fixture, so it must not stay in place after the test.
    quillow::ContentRoutines::runner = [this] { return static_cast<engine::Component*>(host_); };
  }
  void TearDown() override {
    // Cleared before the engine goes, because the host it returns lives in the engine's scene and
    // is destroyed with it.
    quillow::ContentRoutines::runner = nullptr;
    engine_.reset();
    // Cleared a second time so that no asset loaded by this engine is handed to a later test.
    ClearCaches();
    engine::Log::Unsubscribe(logId_);
    engine::Log::SetEcho(true);
    fs::remove_all(dir_);
  }
  static void ClearCaches() {
    quillow::DownloadableContent<engine::Texture>::ClearCache();
    quillow::DownloadableContent<engine::JsonAsset>::ClearCache();
    quillow::DownloadableContent<engine::Font>::ClearCache();
  }

  engine::Scene* scene() { return engine_->scenes().activeScene(); }
  // Takes a path relative to the test's folder and creates the folders on the way. An existing
  // file is replaced.
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }
  // A tenth of a second per frame. The frame counts in the tests are upper bounds for loading and
  // placing, not exact durations.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Frame(0.1f);
  }
  // Counts messages that contain the text, not occurrences within one message. A result of 1
  // therefore means that it was logged exactly once.
  int Logged(const std::string& part) const {
    int n = 0;
    for (auto& l : logs) n += l.find(part) != std::string::npos;
    return n;
  }
  // Noon keeps the date well away from midnight, so frames stepped afterwards can't move it to the
  // next day.
  void SetToday(int year, int month, int day) {
    engine_->clock().SetManual(engine::MakeDateTime(year, month, day, 12));
  }
  // The game speaks `name`, one of three languages.
  void Speak(const std::string& name) {
    // The component is made once per test and reused. The list of languages is rebuilt on each
    // call, and a name outside the three leaves the current choice as it was.
    if (!localization_) localization_ = scene()->CreateObject("Localization")->AddComponent<quillow::Localization>();
    localization_->langs.clear();
    for (std::string n : {"English", "Russian", "Japanese"}) localization_->langs.push_back(quillow::Language{n});
    for (size_t i = 0; i < localization_->langs.size(); ++i)
      if (localization_->langs[i].name == name) localization_->cLang = int(i);
  }
  template <class Kind>
  std::shared_ptr<Kind> Read(const std::string& entry) {
    // Wraps the entry in a group of one, so it is read by the same parser as a full content file.
    // The entry's "type" decides the class, and the cast turns into null when it isn't a Kind.
    auto group = quillow::DownloadableContentGroup::FromJson(json::parse(R"({"contents": [)" + entry + "]}"));
    auto content = std::dynamic_pointer_cast<Kind>(group->contents.at(0));
    EXPECT_TRUE(content) << entry;
    return content;
  }

  std::vector<std::string> logs;
  std::unique_ptr<engine::Engine> engine_;

 private:
  fs::path dir_;
  int logId_ = 0;
  Host* host_ = nullptr;
  quillow::Localization* localization_ = nullptr;
};

// A lamp description written in code instead of read from JSON. Two of them with the same asset
// share name and file and therefore one cache key, which the twin test builds on.
class Lamp : public quillow::LampDownloadableContent<engine::Light> {
 public:
  explicit Lamp(std::string asset = "room/lamp-2") {
    name = "lamp-2";
    contentId = "room.lamp-2";
    _assetReference.assetGuid = std::move(asset);
  }
};

TEST_F(ContentKindsTest, GetInstanceAskedTwiceWhilePlacingPlacesOneCopyAndAnswersBoth) {
  Lamp lamp;
  std::vector<engine::Light*> answers;
  // There is no frame between the two requests, so the second arrives while the first is still
  // loading. Both must join one placement instead of starting two.
  lamp.GetInstance([&](engine::Light* l) { answers.push_back(l); });
  lamp.GetInstance([&](engine::Light* l) { answers.push_back(l); });
  EXPECT_TRUE(lamp.IsSpawning());
  EXPECT_TRUE(answers.empty());
  Step(4);
  ASSERT_EQ(answers.size(), 2u);
  ASSERT_NE(answers[0], nullptr);
  EXPECT_EQ(answers[0], answers[1]);
  // The value comes from the lamp file. Reading it here shows that the fields are applied to the
  // component the caller receives.
  EXPECT_FLOAT_EQ(answers[0]->intensity, 0.5f);  // configured before it woke
  EXPECT_FALSE(lamp.IsSpawning());
  EXPECT_EQ(engine::AssetStore::Main().requestCount(), 1);

  engine::GameObject* parent = engine::GameObject::FindByPath("Room/Lamp");
  ASSERT_EQ(parent->children().size(), 1u);
  engine::GameObject* copy = parent->children()[0].get();
  EXPECT_EQ(copy->name, "lamp-2");
  EXPECT_EQ(copy->transform.localPosition, glm::vec3(1, 2, 3));
  EXPECT_EQ(copy->transform.localScale, glm::vec3(2, 2, 2));
  // The light sits on the child "Bulb" while the file describes the whole lamp, so the component
  // is searched for below the placed object too.
  EXPECT_EQ(answers[0]->gameObject()->parent(), copy);

  // Placed: answered at once with the same object; a new copy only when asked for one.
  engine::Light* again = nullptr;
  // No frame is stepped before the check: a request for something already placed is answered
  // inside the call.
  lamp.GetInstance([&](engine::Light* l) { again = l; });
  EXPECT_EQ(again, answers[0]);
  engine::Light* fresh = nullptr;
  // NewInstance adds a copy and leaves the first standing. From then on the content refers to the
  // newest one, while the parent holds two children.
  lamp.GetInstance([&](engine::Light* l) { fresh = l; }, InstantiateType::NewInstance);
  Step(2);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, answers[0]);
  EXPECT_EQ(lamp.GetInstanceUnsafe(), fresh);
  EXPECT_EQ(parent->children().size(), 2u);

  // The room built again has lost the copy: it is no longer taken for placed.
  engine::GameObject::Destroy(parent);
  Step();
  EXPECT_FALSE(lamp.HasInstance());
}

// The loader's description of a lamp and the room's own are twins (one cache key). The room
// asks twice for its lamp while the loader's twin is still loading it: one request to the
// store, one copy placed, each caller answered exactly once, also frames later.
TEST_F(ContentKindsTest, GetInstanceAskedTwiceWhileItsTwinLoadsIsAnsweredOnceEach) {
  Lamp preloaded, room;
  int loaderAnswers = 0;
  // LoadAsset has several forms, and a bare lambda could fit more than one. Naming the function
  // type selects the one that answers without an asset.
  preloaded.LoadAsset(std::function<void()>([&] { ++loaderAnswers; }));
  std::vector<engine::Light*> first, second;
  // The room's own description has loaded nothing yet. It has to wait for the twin's request
  // instead of sending its own, which the request count of 1 confirms.
  room.GetInstance([&](engine::Light* l) { first.push_back(l); });
  room.GetInstance([&](engine::Light* l) { second.push_back(l); });
  EXPECT_TRUE(first.empty() && second.empty());
  Step(6);
  // Vectors are used instead of flags, so a caller answered twice shows up as a size of 2.
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  ASSERT_NE(first[0], nullptr);
  EXPECT_EQ(first[0], second[0]);
  EXPECT_EQ(loaderAnswers, 1);
  EXPECT_EQ(engine::AssetStore::Main().requestCount(), 1);
  EXPECT_EQ(engine::GameObject::FindByPath("Room/Lamp")->children().size(), 1u);
  EXPECT_FALSE(room.IsSpawning());
  // Further frames give a stray second answer time to arrive, for instance one from the twin's
  // finished load.
  Step(4);
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 1u);

  // A further twin of the same lamp, asked twice in one frame once the asset is at hand,
  // places its copy from the cache at once and answers both callers with it.
  Lamp another;
  std::vector<engine::Light*> answers;
  another.GetInstance([&](engine::Light* l) { answers.push_back(l); });
  another.GetInstance([&](engine::Light* l) { answers.push_back(l); });
  Step(2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[0], nullptr);
  EXPECT_EQ(answers[0], answers[1]);
  EXPECT_EQ(engine::AssetStore::Main().requestCount(), 1) << "served from the cache";
}

// Two callers waiting for a lamp whose file is missing: each hears none once.
TEST_F(ContentKindsTest, GetInstanceAskedTwiceForAMissingFileAnswersNoneOnceEach) {
  Lamp missing("room/no-such-lamp");
  std::vector<engine::Light*> answers;
  missing.GetInstance([&](engine::Light* l) { answers.push_back(l); });
  missing.GetInstance([&](engine::Light* l) { answers.push_back(l); });
  Step(6);
  // Comparing with a vector of two nulls checks the number of answers and their value in one go.
  EXPECT_EQ(answers, (std::vector<engine::Light*>{nullptr, nullptr}));
  EXPECT_FALSE(missing.IsSpawning());
  // Two callers shared the failed load, so the message must appear once and not once for each of
  // them.
  EXPECT_EQ(Logged("Failed to load asset: lamp-2 room/no-such-lamp"), 1);
}

TEST_F(ContentKindsTest, APlacementCutOffWithItsRunnerIsStartedAgainAndAnswersEveryone) {
  Lamp lamp;
  int answered = 0;
  // Adds one only for a real light, so an answer of none would leave the count where it is.
  lamp.GetInstance([&](engine::Light* l) { answered += l != nullptr; });
  // The placing routine lives on the runner and dies with it, before it could answer. The four
  // frames after this show that nobody is told anything.
  engine::GameObject::Destroy(engine::GameObject::FindByPath("Runner"));
  Step(4);
  EXPECT_EQ(answered, 0);
  // The content still takes itself for spawning, with the first caller waiting. The next request
  // must see that the routine is dead and start another.
  EXPECT_TRUE(lamp.IsSpawning());

  auto* runner = scene()->CreateObject("Runner2")->AddComponent<Host>();
  quillow::ContentRoutines::runner = [runner] { return static_cast<engine::Component*>(runner); };
  // This second request does two things: it restarts the placement and joins the caller left over
  // from the first. Both are answered, giving 2, and there is one copy in the room.
  lamp.GetInstance([&](engine::Light* l) { answered += l != nullptr; });
  Step(4);
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(engine::GameObject::FindByPath("Room/Lamp")->children().size(), 1u);
}

TEST_F(ContentKindsTest, ThePlacedObjectIsNamedAsTheContentAsks) {
  Lamp lamp;
  lamp.instanceName = "CeilingLamp";
  // An empty callback is a valid request: the object is placed and nobody is told.
  lamp.GetInstance({});
  Step(4);
  // instanceName takes the place of the name in the lamp file, so the object is found under the
  // new path.
  EXPECT_NE(engine::GameObject::FindByPath("Room/Lamp/CeilingLamp"), nullptr);
}

TEST_F(ContentKindsTest, AMissingContentFileIsLoggedOnceAndTheRoomGoesOnWithoutIt) {
  Lamp missing("room/no-such-lamp");
  quillow::SpecialTimeDownloadableContent tree;
  tree.name = "tree";
  tree._assetReference.assetGuid = "room/tree";
  int answers = 0;
  // A marker that is neither null nor a real light. When got is null afterwards, the callback must
  // have set it, and it is never dereferenced.
  engine::Light* got = reinterpret_cast<engine::Light*>(1);
  missing.GetInstance([&](engine::Light* l) {
    ++answers;
    got = l;
  });
  engine::GameObject* placed = nullptr;
  // A second content is asked for in the same frames to show that one missing file doesn't stop
  // the others.
  tree.GetInstance([&](engine::GameObject* o) { placed = o; });
  Step(4);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(got, nullptr);
  EXPECT_FALSE(missing.HasInstance());
  EXPECT_TRUE(engine::GameObject::FindByPath("Room/Lamp")->children().empty());
  ASSERT_NE(placed, nullptr);  // the rest of the room is placed
  EXPECT_EQ(placed->parent(), engine::GameObject::FindByPath("Room"));

  // Asked again (the next room start): answered none at once, the file is not tried again.
  int requests = engine::AssetStore::Main().requestCount();
  missing.GetInstance([&](engine::Light* l) {
    ++answers;
    got = l;
  });
  Step(2);
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(engine::AssetStore::Main().requestCount(), requests);
  EXPECT_EQ(Logged("Failed to load asset: lamp-2 room/no-such-lamp"), 1);
  // The text ends in the asset's path followed directly by the name, the key under which the
  // failure is remembered.
  EXPECT_EQ(Logged("Skipping previously failed asset load: room/no-such-lamplamp-2"), 1);
}

TEST_F(ContentKindsTest, AMissingParentOrAWrongComponentAnswersNoneAndPlacesNothingElsewhere) {
  // No "Room/Chairs" in this room.
  quillow::ChairDownloadableContent<> chair;
  chair.name = "chair";
  chair._assetReference.assetGuid = "room/tree";
  bool answered = false;
  engine::GameObject* got = nullptr;
  chair.GetInstance([&](engine::GameObject* o) {
    answered = true;
    got = o;
  });
  Step(4);
  // The caller has to hear back even when placing fails, otherwise a room waiting for its chair
  // would wait for good.
  EXPECT_TRUE(answered);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(Logged("[chair] Parent object 'Room/Chairs' not found"), 1);
  EXPECT_EQ(engine::GameObject::FindByPath("Room")->children().size(), 1u);  // only "Lamp"

  // The tree has no light: the copy stands, the caller wanting a light gets none.
  Lamp lightless("room/tree");
  // A separate id makes the complaint about the missing component easy to find in the log, as the
  // name is still that of the lamp.
  lightless.contentId = "room.tree";
  engine::Light* light = reinterpret_cast<engine::Light*>(1);
  lightless.GetInstance([&](engine::Light* l) { light = l; });
  Step(4);
  EXPECT_EQ(light, nullptr);
  EXPECT_EQ(Logged("room.tree"), 1);
}

TEST_F(ContentKindsTest, WithoutARoutineRunnerNothingIsPlaced) {
  // Without a runner there is nothing to carry the routine. The request is dropped, and the
  // content must not be left in the spawning state, where it would look busy.
  quillow::ContentRoutines::runner = nullptr;
  Lamp lamp;
  bool answered = false;
  lamp.GetInstance([&](engine::Light*) { answered = true; });
  Step(4);
  EXPECT_FALSE(answered);
  EXPECT_FALSE(lamp.IsSpawning());
}

TEST_F(ContentKindsTest, ASpecialDayObjectStandsOnlyOnItsDays) {
  // Days are counted from 1 January. With "Or" either condition is enough, which lets one object
  // span the turn of the year: after day 350 or before day 10.
  auto winter = Read<quillow::SpecialTimeDownloadableContent>(R"({"type": "SpecialTimeDownloadableContent",
    "name": "tree", "asset": "room/tree", "_conditionType": "Or",
    "_conditions": [{"type": "More", "value": 350}, {"type": "Less", "value": 10}]})");
  // A single condition gives the same result with either way of joining, so the entry leaves the
  // condition type out.
  auto earthDay = Read<quillow::SpecialTimeDownloadableContent>(R"({"type": "SpecialTimeDownloadableContent",
    "name": "globe", "asset": "room/tree", "_conditions": [{"type": "Equal", "value": 112}]})");
  struct Case {
    int year, month, day;
    bool winter, earthDay;
  };
  // The rows stand on both sides of each limit, which are strict: day 350 and 10 January fail. The
  // leap year moves 16 December from day 350 to 351, so the same date passes in 2028.
  for (auto c : std::vector<Case>{{2026, 12, 17, true, false},   // day 351
                                  {2026, 12, 16, false, false},  // day 350
                                  {2028, 12, 16, true, false},   // a leap year: day 351
                                  {2027, 1, 9, true, false},
                                  {2027, 1, 10, false, false},
                                  {2026, 4, 22, false, true},  // day 112
                                  {2026, 7, 1, false, false}}) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    SetToday(c.year, c.month, c.day);
    quillow::GameData save;
    EXPECT_EQ(winter->IsNeedPreload(save), c.winter);
    EXPECT_EQ(earthDay->IsNeedPreload(save), c.earthDay);
  }

  // No conditions: every day with And, never with Or.
  quillow::SpecialTimeDownloadableContent empty;
  // The checks start from a result of true and look for a condition that fails, so an empty list
  // passes. A joined "Or" needs one that holds and finds none.
  EXPECT_TRUE(empty.HoldsOn(200));
  empty._conditionType = quillow::SpecialTimeDownloadableContent::ConditionType::Or;
  EXPECT_FALSE(empty.HoldsOn(200));
}

TEST_F(ContentKindsTest, TheLoaderPlacesNothingForASpecialDayOffItsDate) {
  auto loader = scene()->CreateObject("ContentLoader")->AddComponent<quillow::ContentLoader>();
  loader->contentGroup = quillow::DownloadableContentGroup::FromJson(json::parse(R"({"contents": [
    {"type": "SpecialTimeDownloadableContent", "name": "tree", "asset": "room/tree",
     "_conditions": [{"type": "Equal", "value": 359}]}]})"));
  SetToday(2026, 12, 24);  // day 358
  // The date is set before the routine starts, because the loader asks each content whether it is
  // needed while preloading and then skips those that are not.
  loader->StartCoroutine(loader->PreloadContent(std::make_shared<quillow::GameData>()));
  Step(4);
  EXPECT_EQ(Logged("No content to preload"), 1);
  SetToday(2026, 12, 25);
  // The loader has finished with the first pass. Its state must be reset before it will go through
  // the contents again on the new date, day 359.
  loader->ResetPreloading();
  loader->StartCoroutine(loader->PreloadContent(std::make_shared<quillow::GameData>()));
  Step(6);
  EXPECT_TRUE(loader->IsPreloaded());
  // Having loaded is all that is asked here. Preloading fetches the asset, while placing it in the
  // room is a step of its own, covered by the next test.
  EXPECT_TRUE(
      static_cast<quillow::SpecialTimeDownloadableContent*>(loader->contentGroup->contents[0].get())->HasLoaded());
}

TEST_F(ContentKindsTest, ARoomStartPlacesTheSpecialDayObjectOnlyOnItsDate) {
  auto group = quillow::DownloadableContentGroup::FromJson(json::parse(R"({"contents": [
    {"type": "SpecialTimeDownloadableContent", "name": "tree", "asset": "room/tree", "instanceName": "Tree",
     "_conditionType": "Or", "_conditions": [{"type": "More", "value": 350}, {"type": "Less", "value": 10}]}]})"));
  using Special = quillow::RoomObjectDownloadableContent<engine::GameObject>;
  // The room keeps its special objects as the general room object type, so the check of the date
  // has to work through that base.
  std::vector<std::shared_ptr<Special>> specialObjects{std::dynamic_pointer_cast<Special>(group->contents[0])};
  quillow::GameData save;
  SetToday(2026, 7, 1);
  // Asks each object whether the save and the date need it and places those that do. On 1 July,
  // day 182, neither condition holds.
  quillow::PlaceNeededObjects(specialObjects, save);
  Step(4);
  EXPECT_EQ(engine::GameObject::FindByPath("Room/Tree"), nullptr);
  SetToday(2026, 12, 31);
  quillow::PlaceNeededObjects(specialObjects, save);
  Step(4);
  EXPECT_NE(engine::GameObject::FindByPath("Room/Tree"), nullptr);
  // The next room start on the same day keeps the one tree.
  quillow::PlaceNeededObjects(specialObjects, save);
  Step(4);
  // Called twice on the same day, and the room still has two children: the standing copy is found
  // and used again.
  EXPECT_EQ(engine::GameObject::FindByPath("Room")->children().size(), 2u);  // "Lamp" and the tree
}

// A save with the shop groups the kinds look at.
quillow::GameData FurnishedSave() {
  // Builds a save in which what is owned and what is in use differ from group to group, so that
  // each kind is tested against the rule it really follows.
  quillow::GameData save;
  // Sixteen groups make the indices 0 to 15 valid. The lambda below writes to them without
  // checking, so a higher group number needs a larger list.
  save.shop = std::vector<quillow::ShopSave>(16);
  // Sets the item in use and the owned flags independently. The chosen index may lie outside the
  // list, as with carpets, where item 3 is in use and no items are stored.
  auto group = [&](int n, int cUse, std::vector<bool> owned) {
    auto& g = (*save.shop)[size_t(n)];
    g.cUse = cUse;
    g.items = std::vector<quillow::Item>{};
    for (bool s : owned) g.items->push_back(quillow::Item{s});
  };
  group(0, 0, {true, false});        // pillows: the first owned
  group(2, 1, {true, true});         // computers: the second in use
  group(4, 0, {true});               // aquarium owned, in use
  group(5, 2, {true, true, true});   // clothes: the third in use
  group(6, 0, {true, false, true});  // wallpapers: 0 and 2 owned
  group(8, 1, {true, false});        // chairs: the second in use but not owned
  group(9, 1, {true, true});         // lamps: the second in use
  group(10, 3, {});                  // carpets: the fourth in use
  group(12, 0, {false});             // a plant not bought
  group(13, 1, {true, true});        // the gold toilet
  group(15, 2, {});                  // clocks: the third in use
  save.posters = std::vector<int>{0, 3};
  save.figures = std::vector<int>{0, 5};
  save.coffeeMachine = true;
  // Three pets, of which number 0 keeps its defaults. Number 1 is owned with look 2, and number 2
  // is owned but carries the h flag, which keeps it from being wanted.
  save.a = std::vector<quillow::AnimalClass>(3);
  (*save.a)[1].s = true;
  (*save.a)[1].skin = 2;
  (*save.a)[2].s = true;
  (*save.a)[2].h = true;
  return save;
}

TEST_F(ContentKindsTest, EachKindIsPreloadedWhenTheSaveNeedsIt) {
  struct Case {
    std::string entry;
    bool needed;
  };
  // Most ids are plain indices, but two kinds are shifted by one. Pillow 1 is the first item of
  // its group, and poster 2 is wanted because the save holds 3 for it. Figures are compared as
  // they are, 5 with 5.
  std::vector<Case> cases{
      {R"("type": "AnimalDownloadableContent", "animalId": 1, "skin": 2, "animalName": "Cat")", true},
      {R"("type": "AnimalDownloadableContent", "animalId": 1, "skin": 0)", false},  // another look
      {R"("type": "AnimalDownloadableContent", "animalId": 2, "skin": 0)", false},  // kept out of the room
      {R"("type": "AnimalDownloadableContent", "animalId": 7)", false},             // no such pet
      {R"("type": "AquariumDownloadableContent")", true},
      {R"("type": "AudioClipDownloadableContent")", false},
      {R"("type": "TextureDownloadableContent")", true},
      {R"("type": "CarpetDownloadableContent", "_carpetId": 3)", true},
      {R"("type": "CarpetDownloadableContent", "_carpetId": 0)", false},
      {R"("type": "ChairDownloadableContent", "_chairId": 1)", false},  // in use but not owned
      {R"("type": "ChairDownloadableContent", "_chairId": 0)", false},
      {R"("type": "ClockBundleDownloadableContent", "_clockId": 2)", true},
      {R"("type": "ClothesDownloadableContent", "_clothesId": 2)", true},
      {R"("type": "ClothesDownloadableContent", "_clothesId": 1)", false},
      {R"("type": "CoffeeMachineDownloadableContent")", true},
      {R"("type": "FigureDownloadableContent", "_figureId": 5)", true},
      {R"("type": "FigureDownloadableContent", "_figureId": 4)", false},
      {R"("type": "GoldToiletAudioClipDownloadableContent")", true},
      {R"("type": "GoldToiletlDownloadableContent")", true},
      {R"("type": "HologramPreferenceDownloadableContent")", false},
      {R"("type": "LampDownloadableContent", "_lampId": 1)", true},
      {R"("type": "LampDownloadableContent", "_lampId": 0)", false},
      {R"("type": "PCDownloadableContent", "_pcId": 1)", true},
      {R"("type": "PillowDownloadableContent", "_pillowId": 1)", true},
      {R"("type": "PillowDownloadableContent", "_pillowId": 2)", false},  // not owned
      {R"("type": "PillowDownloadableContent", "_pillowId": 9)", false},  // no such pillow
      {R"("type": "PlantDownloadableContent")", false},
      {R"("type": "PosterDownloadableContent", "_posterId": 2)", true},  // a place keeps 3
      {R"("type": "PosterDownloadableContent", "_posterId": 3)", false},
      {R"("type": "SpriteDownloadableContent")", true},
      {R"("type": "WallpaperDownloadableContent", "_wallId": 2)", true},
      {R"("type": "WallpaperDownloadableContent", "_wallId": 1)", false},
  };
  // The second save is left at its defaults. It checks that the kinds cope with shop, pets,
  // posters and figures that were never filled in.
  quillow::GameData furnished = FurnishedSave(), fresh;
  for (auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // The rows leave out name and asset, which are the same for all and play no part in whether a
    // content is needed.
    auto content = Read<quillow::BaseDownloadableContent>("{" + c.entry + R"(, "name": "x", "asset": "a/x"})");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->IsNeedPreload(furnished), c.needed);
    // A save without shop, pets, posters or figures needs only what is always wanted.
    bool always = c.entry.find("\"TextureDownloadableContent\"") != std::string::npos ||
                  c.entry.find("Sprite") != std::string::npos;
    // The search for Texture includes the quotation marks, so that only the plain picture kind
    // matches and not a type whose name merely ends the same way.
    EXPECT_EQ(content->IsNeedPreload(fresh), always);
  }

  // The gold toilet still on its first choice is not wanted.
  (*furnished.shop)[13].cUse = 0;
  // Owning the gold toilet isn't enough. With choice 0 in use the content is no longer wanted,
  // although both items are still marked as owned.
  EXPECT_FALSE(Read<quillow::BaseDownloadableContent>(R"({"type": "GoldToiletlDownloadableContent"})")
                   ->IsNeedPreload(furnished));
}

TEST_F(ContentKindsTest, TheLoaderFetchesOnlyWhatTheSaveNeeds) {
  Write("room/wall-0.json", R"({"textures": ["room/wall-0"]})");
  // Two pictures but only one scale, so the reader has to fill the list of scales up to the number
  // of pictures.
  Write("room/wall-2.json", R"({"textures": ["room/wall-2a", "room/wall-2b"], "tiling": [[2, 1]]})");
  auto loader = scene()->CreateObject("ContentLoader")->AddComponent<quillow::ContentLoader>();
  loader->contentGroup = quillow::DownloadableContentGroup::FromJson(json::parse(R"({"contents": [
    {"type": "WallpaperDownloadableContent", "name": "wall-1", "asset": "room/wall-1", "_wallId": 1},
    {"type": "WallpaperDownloadableContent", "name": "wall-2", "asset": "room/wall-2", "_wallId": 2}]})"));
  // The furnished save owns wallpapers 0 and 2. Of the two contents in the group only the second
  // is needed, and the first must stay untouched.
  loader->StartCoroutine(loader->PreloadContent(std::make_shared<quillow::GameData>(FurnishedSave())));
  Step(8);
  EXPECT_TRUE(loader->IsPreloaded());
  auto& contents = loader->contentGroup->contents;
  auto* unowned = static_cast<quillow::WallpaperDownloadableContent*>(contents[0].get());
  auto* owned = static_cast<quillow::WallpaperDownloadableContent*>(contents[1].get());
  EXPECT_EQ(unowned->state(), quillow::AssetState::NotLoaded);
  ASSERT_TRUE(owned->HasLoaded());
  // Reads the parsed bundle without asking for a load, which works because preloading has already
  // finished with this content.
  auto bundle = owned->GetDataUnsafe();
  ASSERT_TRUE(bundle);
  ASSERT_EQ(bundle->textures.size(), 2u);
  EXPECT_EQ(bundle->textures[1]->name, "room/wall-2b");
  ASSERT_EQ(bundle->tiling.size(), 2u);
  EXPECT_EQ(bundle->tiling[0], glm::vec2(2, 1));
  EXPECT_EQ(bundle->tiling[1], glm::vec2(1, 1));            // a picture without its own scale
  EXPECT_EQ(engine::AssetStore::Main().requestCount(), 2);  // the download and the load of wall-2
}

TEST_F(ContentKindsTest, ADataFileThatDoesNotReadIsLoggedOnceAndAnswersNone) {
  // The file is valid JSON but has a number where a list of pictures is expected, so the failure
  // comes from reading the fields and not from parsing.
  Write("room/pillow-1.json", R"({"textures": 3})");
  auto pillow = Read<quillow::PillowDownloadableContent>(
      R"({"type": "PillowDownloadableContent", "name": "pillow-1", "asset": "room/pillow-1"})");
  int answers = 0;
  // Both requests go out before a frame is stepped. Each caller hears none, while the complaint
  // about the file is written once.
  for (int i = 0; i < 2; ++i)
    pillow->LoadData([&](std::shared_ptr<const quillow::TexturesBundle> b) {
      ++answers;
      EXPECT_EQ(b, nullptr);
    });
  Step(3);
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(pillow->GetDataUnsafe(), nullptr);
  EXPECT_EQ(Logged("Content pillow-1 does not read"), 1);
}

TEST_F(ContentKindsTest, ALocalizedPictureChoosesTheLanguagesFileWithAFallback) {
  // The text is left open on purpose: the list has no closing bracket. The sign adds an entry
  // without a language before closing it, the board closes it at once, so the two differ only in
  // that entry.
  const std::string entries = R"("_localizedTextures": [
      {"languageName": "English", "textureContent": "pictures/en"},
      {"languageName": "Russian", "textureContent": "pictures/ru"},
      {"languageName": "Japanese"})";
  auto sign = Read<quillow::LocalizedTextureDownloadableContent>(
      R"({"type": "LocalizedTextureDownloadableContent", "name": "sign", )" + entries +
      R"(, {"textureContent": "pictures/any"}], "_fallbackTexture": "pictures/fallback"})");
  auto noNeutral = Read<quillow::LocalizedTextureDownloadableContent>(
      R"({"type": "LocalizedTextureDownloadableContent", "name": "board", )" + entries +
      R"(], "_fallbackTexture": "pictures/fallback"})");
  auto nothing = Read<quillow::LocalizedTextureDownloadableContent>(
      R"({"type": "LocalizedTextureDownloadableContent", "name": "blank", "_localizedTextures": []})");
  struct Case {
    std::string language;
    std::shared_ptr<quillow::LocalizedTextureDownloadableContent> content;
    std::string file;  // "" = none chosen
  };
  // The rows walk down the order of choice: the entry for the language spoken, then the one
  // without a language, then the fallback, then nothing. An entry without a picture counts as no
  // entry.
  for (auto& c : std::vector<Case>{{"Russian", sign, "pictures/ru"},
                                   {"English", sign, "pictures/en"},
                                   {"Japanese", sign, "pictures/any"},  // its entry has no picture
                                   {"Japanese", noNeutral, "pictures/fallback"},
                                   {"Russian", nothing, ""}}) {
    SCOPED_TRACE(c.language + " " + c.content->name);
    Speak(c.language);
    // The sign is used for three languages in a row. Without the release it could answer with the
    // picture chosen for the language before.
    c.content->Release();
    engine::TexturePtr got;
    bool answered = false;
    c.content->LoadAsset(quillow::LocalizedTextureDownloadableContent::Callback([&](engine::TexturePtr t) {
      answered = true;
      got = t;
    }));
    Step(3);
    EXPECT_TRUE(answered);
    quillow::GameData save;
    // A picture is needed exactly when one can be chosen for the language, whatever the save
    // holds.
    EXPECT_EQ(c.content->IsNeedPreload(save), !c.file.empty());
    if (c.file.empty()) {
      EXPECT_EQ(got, nullptr);
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name, c.file);
    EXPECT_EQ(c.content->GetAssetUnsafe(), got);
    EXPECT_EQ(c.content->state(), quillow::AssetState::Loaded);
  }
  // Only the blank content gets this far, and the message is written once although it was asked
  // both to load and whether it is needed.
  EXPECT_EQ(Logged("LocalizedTextureDownloadableContent: No texture content found for current language"), 1);

  std::string error;
  // The failure reaches the second callback before Preload returns, as no frame is stepped before
  // the check. A call of the first one would fail the test.
  nothing->Preload([](quillow::BaseDownloadableContent*) { FAIL(); },
                   [&](quillow::BaseDownloadableContent*, const std::string& e) { error = e; });
  EXPECT_EQ(error, "No texture content found for current language");
}

TEST_F(ContentKindsTest, AFontIsPreloadedForItsLanguagesAndKeptOnceLoaded) {
  // The length of 4 is given because the text begins with a zero byte. Without it the string would
  // end there and the file would lack its first four bytes.
  Write("fonts/menu.ttf", std::string("\0\1\0\0", 4) + std::string(16, 'x'));
  struct Case {
    std::string lists, language;
    bool needed;
  };
  // Either list can call for the font: being named in the first, or not being named in the second.
  // In the fifth row English is missing from the first list but passes the second. Two empty lists
  // call for nothing.
  for (auto& c : std::vector<Case>{{R"("_languages": ["Japanese"])", "Japanese", true},
                                   {R"("_languages": ["Japanese"])", "English", false},
                                   {R"("_notLanguages": ["Japanese"])", "English", true},
                                   {R"("_notLanguages": ["Japanese"])", "Japanese", false},
                                   {R"("_languages": ["Japanese"], "_notLanguages": ["Russian"])", "English", true},
                                   {R"("_languages": [], "_notLanguages": [])", "English", false}}) {
    SCOPED_TRACE(c.lists + " " + c.language);
    Speak(c.language);
    auto font = Read<quillow::FontDownloadableContent>(R"({"type": "FontDownloadableContent", "name": "menu", )" +
                                                       c.lists + "}");
    EXPECT_EQ(font->IsNeedPreload(quillow::GameData{}), c.needed);
  }

  // Never preloaded, still loaded when asked; the second ask is answered at once.
  auto font = Read<quillow::FontDownloadableContent>(
      R"({"type": "FontDownloadableContent", "name": "menu", "asset": "fonts/menu"})");
  engine::FontPtr first, second;
  // Without language lists the font isn't preloaded, yet a direct request still loads it over the
  // next frames.
  font->LoadFont([&](engine::FontPtr f) { first = f; });
  Step(3);
  ASSERT_TRUE(first);
  // Releasing doesn't drop the font. The second request is checked without a frame in between and
  // must give the very same object.
  font->Release();
  font->LoadFont([&](engine::FontPtr f) { second = f; });
  EXPECT_EQ(second, first);
}

TEST_F(ContentKindsTest, AFiguresSpriteCoversItsWholePictureAndIsMadeOnce) {
  Write("room/figure-5.svg", kSvg);
  auto figure = Read<quillow::FigureDownloadableContent>(
      R"({"type": "FigureDownloadableContent", "name": "figure-5", "asset": "room/figure-5", "_figureId": 5,
          "customMaterial": {"name": "Gold", "colors": {"_Color": [1, 0.8, 0, 1]}}})");
  // The material is optional in the entry, so its presence shows that the nested object was read.
  ASSERT_TRUE(figure->customMaterial);
  std::shared_ptr<quillow::Sprite> first, second;
  figure->GetSprite([&](std::shared_ptr<quillow::Sprite> s) { first = s; });
  Step(3);
  ASSERT_TRUE(first);
  // The rectangle runs from the corner to the picture's full 40 by 20. The pivot is given as a
  // share of that size, so 0.5 in both directions is the middle.
  EXPECT_EQ(first->rect, glm::vec4(0, 0, 40, 20));
  EXPECT_EQ(first->pivot, glm::vec2(0.5f, 0.5f));
  // No frame is stepped before the comparison, so the sprite has to come from the first request. A
  // newly made one would be a different object even with equal fields.
  figure->GetSprite([&](std::shared_ptr<quillow::Sprite> s) { second = s; });
  EXPECT_EQ(second, first);
}

TEST_F(ContentKindsTest, AClockBundleReadsItsFaceDigitsAndDecoration) {
  // None of the pictures named here is written to the folder. The bundle still gets a texture for
  // each, known by its name, so reading it doesn't depend on the picture files.
  Write("room/clock-2.json", R"({"texture": "room/clock-2", "size": [1, 2, 1], "earthDay": "room/clock-earth",
    "electicNumbers": ["d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9", "colon"],
    "additionalObject": {"name": "Cactus"}})");
  auto clock = Read<quillow::ClockBundleDownloadableContent>(
      R"({"type": "ClockBundleDownloadableContent", "name": "clock-2", "asset": "room/clock-2", "_clockId": 2})");
  std::shared_ptr<const quillow::ClockBundle> bundle;
  clock->LoadData([&](std::shared_ptr<const quillow::ClockBundle> b) { bundle = b; });
  Step(3);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->texture->name, "room/clock-2");
  EXPECT_EQ(bundle->size, glm::vec3(1, 2, 1));
  // Digits 0 to 9 stand at their own index and the colon follows at 10, which makes 11 pictures.
  // The order in the file is the order in the bundle.
  ASSERT_EQ(bundle->electicNumbers.size(), 11u);
  EXPECT_EQ(bundle->electicNumbers[10]->name, "colon");
  // The decoration is kept as JSON inside the bundle and not turned into an object, so its fields
  // are read by key.
  EXPECT_EQ(bundle->additionalObject.value("name", ""), "Cactus");
}

}  // namespace

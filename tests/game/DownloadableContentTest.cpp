/*
 * Checks how a downloadable asset is requested, shared, failed, released and preloaded, first by
 * single references and then by the loader that preloads a whole group. The fixture writes a small
 * asset folder and starts an engine on it; a test asks for a load, and the answer reaches its
 * callback while Step runs frames. Results are read from the reference's state, the number of
 * requests the store received and the captured log. The cache belongs to the class and not to the
 * engine, so it is cleared around each test. The last test reads the shipped content table without
 * an engine.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/AssetStore.h"
#include "engine/CredentialStore.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "game/content/ContentLoader.h"
#include "game/content/DownloadableContent.h"
#include "game/data/GameData.h"

namespace {

namespace fs = std::filesystem;
using quillow::AssetState;
using quillow::BaseDownloadableContent;
using TexturePtr = std::shared_ptr<engine::Texture>;

// A texture reference whose need for preloading is fixed by the test instead of being worked out
// from the save. The asset is named without its extension: "gui/coin" stands for the file
// gui/coin.svg.
class Picture : public quillow::DownloadableContent<engine::Texture> {
 public:
  Picture(std::string contentName, std::string asset, bool preload = true) : need(preload) {
    name = std::move(contentName);
    _assetReference.assetGuid = std::move(asset);
  }
  bool IsNeedPreload(const quillow::GameData&) const override { return need; }
  bool need;
};

const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"></svg>)";

class DownloadableContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep the folders apart when several tests run at the same
    // time.
    dir_ = fs::temp_directory_path() / ("quillow-content-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Write("scenes/build.json", R"({"scenes": ["Empty"]})");
    Write("scenes/Empty.json", R"({"objects": []})");
    Write("gui/coin.svg", kSvg);
    // The file exists and has the right extension but is no SVG, which gives a damaged asset as
    // opposed to a missing one.
    Write("gui/bad.svg", "<html>the server said no</html>");
    engine::Log::SetEcho(false);
    // The callback captures this, so TearDown has to unsubscribe before the fixture is destroyed.
    logId_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { logs.push_back(e.message); });
    engine::EngineConfig config;
    config.assetsDir = dir_.string();
    engine_ =
        std::make_unique<engine::Engine>(config, engine::SettingsStore::Open(":memory:"),
                                         std::make_unique<engine::CredentialStore>((dir_ / "credentials").string()));
    engine_->scenes().LoadScene(0);
    Step();
    // Entries and remembered failures of an earlier test in this process would change the request
    // counts and answers.
    quillow::DownloadableContent<engine::Texture>::ClearCache();
  }
  void TearDown() override {
    engine_.reset();
    quillow::DownloadableContent<engine::Texture>::ClearCache();
    engine::Log::Unsubscribe(logId_);
    engine::Log::SetEcho(true);
    fs::remove_all(dir_);
  }

  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative) << text;
  }
  void Step(int frames = 1, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
  }
  // Adds 1 or 0 for each line, so a line that contains the text twice still counts once.
  int Logged(const std::string& part) const {
    int n = 0;
    for (auto& l : logs) n += l.find(part) != std::string::npos;
    return n;
  }
  int Requests() const { return engine::AssetStore::Main().requestCount(); }

  std::vector<std::string> logs;
  std::unique_ptr<engine::Engine> engine_;

 private:
  fs::path dir_;
  int logId_ = 0;
};

TEST_F(DownloadableContentTest, WaitingCallersAreAllAnsweredOnceInTheOrderTheyAsked) {
  Picture coin("coin", "gui/coin");
  std::vector<int> order;
  std::vector<TexturePtr> got;
  for (int i = 1; i <= 3; ++i)
    coin.LoadAsset([&, i](TexturePtr t) {
      order.push_back(i);
      got.push_back(t);
    });
  EXPECT_EQ(coin.state(), AssetState::Loading);
  // The answer comes with a later frame and not from within LoadAsset, so the callers have to be
  // kept until then.
  EXPECT_TRUE(order.empty());
  Step(3);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(got[0]);
  EXPECT_EQ(got[0]->width, 40);
  EXPECT_EQ(got[0], got[2]);
  EXPECT_EQ(Requests(), 1);
  EXPECT_EQ(coin.state(), AssetState::Loaded);

  // Loaded: answered at once, from what it holds.
  bool answered = false;
  coin.LoadAsset([&](TexturePtr t) { answered = t == got[0]; });
  EXPECT_TRUE(answered);
  EXPECT_EQ(Logged("Get cached asset: coin"), 1);
  // Still three: the immediate answer goes to the new caller, and the earlier callbacks are not
  // run again.
  EXPECT_EQ(order.size(), 3u);
}

// References are matched by asset and name joined into one key, here "gui/coin" + "coin" =
// "gui/coincoin". The second reference finds that key already loading and follows it instead of
// asking the store.
TEST_F(DownloadableContentTest, TwoReferencesToOneAssetLoadItOnce) {
  Picture first("coin", "gui/coin"), second("coin", "gui/coin");
  TexturePtr a, b;
  first.LoadAsset([&](TexturePtr t) { a = t; });
  second.LoadAsset([&](TexturePtr t) { b = t; });
  EXPECT_EQ(Logged("Avoiding duplicate load for asset: gui/coincoin"), 1);
  Step(2);
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(second.state(), AssetState::Loaded);
  EXPECT_EQ(Requests(), 1);

  // A third reference of the same key is served from the shared cache at once.
  Picture third("coin", "gui/coin");
  TexturePtr c;
  third.LoadAsset([&](TexturePtr t) { c = t; });
  EXPECT_EQ(c, a);
  EXPECT_EQ(Requests(), 1);
}

// A failure is remembered under the same key as a load. A missing file and a damaged one both take
// this path, and later requests get null at once until ClearCache forgets the failure.
TEST_F(DownloadableContentTest, AFailedLoadIsNotTriedAgainUntilTheCacheIsCleared) {
  struct Case {
    const char* asset;
    const char* error;
  };
  for (const Case& c : {Case{"gui/missing", "Asset not found: gui/missing"}, Case{"gui/bad", "Damaged asset file"}}) {
    SCOPED_TRACE(c.asset);
    Picture picture("pic", c.asset);
    int answers = 0;
    // Starts non-null, so the null check below proves that the callback delivered null.
    TexturePtr got = std::make_shared<engine::Texture>();
    picture.LoadAsset([&](TexturePtr t) {
      ++answers;
      got = t;
    });
    Step(2);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(picture.state(), AssetState::NotLoaded);
    EXPECT_EQ(Logged(std::string("Failed to load asset: pic ") + c.asset + ", Error: " + c.error), 1);

    int requests = Requests();
    picture.LoadAsset([&](TexturePtr t) {
      ++answers;
      got = t;
    });
    EXPECT_EQ(answers, 2);  // at once, without asking the store
    EXPECT_EQ(Requests(), requests);
    EXPECT_EQ(Logged(std::string("Skipping previously failed asset load: ") + c.asset + "pic"), 1);
    std::string preloadError;
    picture.Preload(nullptr, [&](BaseDownloadableContent*, const std::string& e) { preloadError = e; });
    EXPECT_EQ(preloadError, "Skipping previously failed asset: pic");
    logs.clear();
  }

  // Putting the file in place is not enough, as the failure of "gui/missingpic" is still
  // remembered. The new Picture has the same key, so it depends on the cache being cleared.
  Write("gui/missing.svg", kSvg);
  quillow::DownloadableContent<engine::Texture>::ClearCache();
  Picture again("pic", "gui/missing");
  TexturePtr got;
  again.LoadAsset([&](TexturePtr t) { got = t; });
  Step(2);
  EXPECT_TRUE(got);
}

// The weak pointer follows the texture without keeping it alive. The texture must survive the
// first Release and be gone after the second, so the cache may not hold on to it once no reference
// does.
TEST_F(DownloadableContentTest, TheAssetGoesWhenItsLastUserReleasesIt) {
  Picture first("coin", "gui/coin"), second("coin", "gui/coin");
  std::weak_ptr<engine::Texture> watch;
  first.LoadAsset([&](TexturePtr t) { watch = t; });
  Step(2);
  second.LoadAsset([](TexturePtr) {});
  ASSERT_TRUE(second.HasLoaded());

  first.Release();
  EXPECT_FALSE(first.HasLoaded());
  EXPECT_EQ(first.state(), AssetState::NotLoaded);
  EXPECT_FALSE(watch.expired());  // the second reference still uses it
  second.Release();
  EXPECT_TRUE(watch.expired());

  // Nothing kept it: asking again is a new load, and not a failure.
  int requests = Requests();
  TexturePtr got;
  first.LoadAsset([&](TexturePtr t) { got = t; });
  Step(2);
  EXPECT_TRUE(got);
  EXPECT_EQ(Requests(), requests + 1);
}

// first starts the request and second waits for it. Releasing first discards its callback, so
// second has to start a load of its own instead of waiting for the abandoned one.
TEST_F(DownloadableContentTest, AReleaseDuringTheLoadLeavesNoCallerWaitingForever) {
  Picture first("coin", "gui/coin"), second("coin", "gui/coin");
  bool firstAnswered = false;
  TexturePtr b;
  first.LoadAsset([&](TexturePtr) { firstAnswered = true; });
  second.LoadAsset([&](TexturePtr t) { b = t; });
  first.Release();
  EXPECT_EQ(first.state(), AssetState::NotLoaded);
  Step(3);
  EXPECT_FALSE(firstAnswered);  // its callers were dropped with it
  EXPECT_TRUE(b);               // the follower loaded it itself
  EXPECT_FALSE(first.HasLoaded());

  // The released reference can load again.
  TexturePtr a;
  // second still holds the texture, so this is answered within the call and no Step is needed
  // before comparing.
  first.LoadAsset([&](TexturePtr t) { a = t; });
  EXPECT_EQ(a, b);
}

TEST_F(DownloadableContentTest, PreloadLoadsAndAnswersOnceReady) {
  Picture coin("coin", "gui/coin");
  int done = 0;
  // Adds 1 only if the callback receives the very object that was preloaded.
  coin.Preload([&](BaseDownloadableContent* c) { done += c == &coin; }, nullptr);
  EXPECT_EQ(coin.state(), AssetState::Preloading);
  Step(4);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(coin.HasLoaded());
  EXPECT_EQ(Logged("Successfully preloaded dependencies for coin"), 1);

  coin.Preload([&](BaseDownloadableContent*) { ++done; }, nullptr);
  EXPECT_EQ(done, 2);  // already there: at once

  Picture missing("none", "gui/none");
  std::string error;
  missing.Preload(nullptr, [&](BaseDownloadableContent*, const std::string& e) { error = e; });
  Step(2);
  // A first failure passes on the store's own message; the "Skipping" text belongs to a repeated
  // try of the same key.
  EXPECT_EQ(error, "Asset not found: gui/none");
  EXPECT_EQ(missing.state(), AssetState::NotLoaded);
}

// Adds a loader component in the running scene to the base fixture. The group starts empty, and a
// test fills it before calling Preload.
class ContentLoaderTest : public DownloadableContentTest {
 protected:
  void SetUp() override {
    DownloadableContentTest::SetUp();
    loader = engine_->scenes().activeScene()->CreateObject("ContentLoader")->AddComponent<quillow::ContentLoader>();
    loader->contentGroup = std::make_shared<quillow::DownloadableContentGroup>();
  }
  void Add(std::shared_ptr<BaseDownloadableContent> content) {
    loader->contentGroup->contents.push_back(std::move(content));
  }
  // The coroutine runs up to its first wait inside this call, which is why tests can check the
  // messages of its early exits without a Step.
  void Preload() { loader->StartCoroutine(loader->PreloadContent(std::make_shared<quillow::GameData>())); }

  quillow::ContentLoader* loader = nullptr;
};

// One group mixes a loadable item, an empty slot, a missing asset and an item the save does not
// need. The empty slot and the failure are logged, and neither may keep the loader from finishing.
TEST_F(ContentLoaderTest, PreloadsWhatTheSaveNeedsAndCountsFailuresAsDone) {
  auto coin = std::make_shared<Picture>("coin", "gui/coin");
  auto unneeded = std::make_shared<Picture>("later", "gui/bad", /*preload=*/false);
  Add(coin);
  Add(nullptr);
  Add(std::make_shared<Picture>("gone", "gui/gone"));
  Add(unneeded);
  Preload();
  EXPECT_FALSE(loader->IsPreloaded());
  Step(6);
  EXPECT_TRUE(loader->IsPreloaded());
  EXPECT_FALSE(loader->IsLoading());
  EXPECT_TRUE(coin->HasLoaded());
  EXPECT_EQ(unneeded->state(), AssetState::NotLoaded);
  EXPECT_EQ(Logged("Empty item found in contentGroup.contents"), 1);
  EXPECT_EQ(Logged("Error preloading content: Asset not found: gui/gone"), 1);

  // A second call has nothing left to do.
  Preload();
  EXPECT_EQ(Logged("Content is already preloaded"), 1);
}

// The first item answers inside its own Preload call, before the second is under way. A loader
// that took "nothing pending" at that moment as the end would finish with a load still
// outstanding.
TEST_F(ContentLoaderTest, ContentAlreadyAtHandDoesNotEndThePreloadEarly) {
  auto coin = std::make_shared<Picture>("coin", "gui/coin");
  Add(coin);
  Add(std::make_shared<Picture>("other", "gui/other"));
  Write("gui/other.svg", kSvg);
  coin->LoadAsset([](TexturePtr) {});
  Step(2);
  ASSERT_TRUE(coin->HasLoaded());
  Step(2);  // the store is ready
  Preload();
  EXPECT_FALSE(loader->IsPreloaded());  // the first answered at once, the second is on its way
  EXPECT_TRUE(loader->IsLoading());
  Step(4);
  EXPECT_TRUE(loader->IsPreloaded());
}

TEST_F(ContentLoaderTest, APreloadThatNeverAnswersIsEndedByTheTimeLimit) {
  // The second reference of one key waits for an answer that never comes.
  Add(std::make_shared<Picture>("coin", "gui/coin"));
  Add(std::make_shared<Picture>("coin", "gui/coin"));
  Preload();
  Step(10);
  EXPECT_TRUE(loader->IsLoading());
  EXPECT_FALSE(loader->IsPreloaded());
  EXPECT_EQ(loader->PendingCount(), 1);
  Step(55);  // 6.5 s so far
  EXPECT_TRUE(loader->IsLoading());
  // At 0.1 s a frame this makes 7.5 s, so the limit lies between 6.5 and 7.5 s. The item left over
  // is then counted as done.
  Step(10);
  EXPECT_FALSE(loader->IsLoading());
  EXPECT_TRUE(loader->IsPreloaded());
  EXPECT_EQ(Logged("Preload time limit reached, forcing 1 pending items to completion"), 1);
}

TEST_F(ContentLoaderTest, NothingToPreloadOrNoGroupOrNoSaveLeavesItNotPreloaded) {
  Add(std::make_shared<Picture>("later", "gui/coin", /*preload=*/false));
  Preload();
  Step(3);
  EXPECT_EQ(Logged("No content to preload"), 1);
  EXPECT_FALSE(loader->IsPreloaded());
  EXPECT_FALSE(loader->IsLoading());

  loader->contentGroup = nullptr;
  Preload();
  EXPECT_EQ(Logged("ContentGroup is not configured"), 1);
  // The group is still null here, so the message shows that a missing save is reported whether or
  // not there is a group.
  loader->StartCoroutine(loader->PreloadContent(nullptr));
  EXPECT_EQ(Logged("GameData is null"), 1);
  EXPECT_FALSE(loader->IsPreloaded());
}

// Entries keep their positions: an unknown kind and a null each leave an empty slot, so four rows
// give four contents.
TEST_F(ContentLoaderTest, TheGroupIsReadFromTheContentTable) {
  auto group = quillow::DownloadableContentGroup::FromJson(nlohmann::json::parse(R"({"contents": [
    {"type": "TextureDownloadableContent", "name": "coin", "contentId": "gui.coin", "asset": "gui/coin"},
    {"type": "AudioClipDownloadableContent", "name": "flat", "asset": "music/flat"},
    {"type": "NoSuchKind", "name": "x"},
    null
  ]})"));
  ASSERT_TRUE(group);
  ASSERT_EQ(group->contents.size(), 4u);
  quillow::GameData data;
  ASSERT_TRUE(group->contents[0]);
  EXPECT_EQ(group->contents[0]->name, "coin");
  EXPECT_TRUE(group->contents[0]->IsNeedPreload(data));
  ASSERT_TRUE(group->contents[1]);
  EXPECT_FALSE(group->contents[1]->IsNeedPreload(data));
  EXPECT_EQ(group->contents[2], nullptr);
  EXPECT_EQ(group->contents[3], nullptr);
  EXPECT_EQ(Logged("Unknown content kind: NoSuchKind"), 1);
  EXPECT_EQ(quillow::DownloadableContentGroup::FromJson(nlohmann::json::object()), nullptr);
}

}  // namespace

namespace {

// The store's kind of asset a content kind loads.
engine::AssetKind KindOf(const std::string& type) {
  if (type == "AudioClipDownloadableContent" || type == "GoldToiletAudioClipDownloadableContent")
    return engine::AssetKind::Sound;
  if (type == "FontDownloadableContent") return engine::AssetKind::Font;
  if (type == "TextureDownloadableContent" || type == "CarpetDownloadableContent" ||
      type == "PosterDownloadableContent" || type == "FigureDownloadableContent" || type == "SpriteDownloadableContent")
    return engine::AssetKind::Texture;
  // Kinds not listed above are read as JSON, so a new sound, font or picture kind has to be added
  // to the lists or its asset is checked as the wrong type.
  return engine::AssetKind::Json;
}

// Every asset the content table names is in the shipped bundle and readable.
TEST(ShippedContent, EveryEntryOfTheContentTableLoads) {
  std::ifstream in(std::string(QUILLOW_ASSETS_DIR) + "/content/downloadable.json");
  auto table = nlohmann::json::parse(in);
  // With an empty table the loop below would pass without checking anything.
  ASSERT_FALSE(table["contents"].empty());
  for (const auto& entry : table["contents"]) {
    std::string asset = entry["asset"];
    SCOPED_TRACE(asset);
    auto kind = KindOf(entry["type"]);
    std::string error;
    EXPECT_TRUE(engine::AssetStore::Read(QUILLOW_ASSETS_DIR, asset, kind, error)) << error;
  }
}

}  // namespace

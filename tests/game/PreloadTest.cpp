// What a fully furnished flat needs is fetched before the room shows: the first frame of the
// room already wears the chosen wallpaper, carpet, clock, chair, lamp and gold toilet, and
// every piece of shipped content loads through the asset store. The lamps keep a fuse cut
// over a restart.
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/AssetStore.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/SceneManager.h"
#include "game/SaveFixtures.h"
#include "game/content/ContentLoader.h"
#include "game/content/DataKinds.h"
#include "game/content/FontDownloadableContent.h"
#include "game/content/PictureKinds.h"
#include "game/content/PlainContentKinds.h"
#include "game/content/RoomObjectKinds.h"
#include "game/controller/Cont.h"
#include "harness/GameHarness.h"

namespace {

using quillow::ContentLoader;

constexpr const char* kSummer = "2026-06-15 12:00:00";  // no special day's object
constexpr const char* kNight = "2026-12-15 02:00:00";

// Every category owned; the wallpaper, carpet, clock, chair and lamp are ones the flat does
// not start with, and the gold toilet is installed.
nlohmann::json FurnishedSave() {
  nlohmann::json shop = nlohmann::json::array();
  for (int g = 0; g < 17; ++g) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 8; ++i) items.push_back({{"s", true}});
    shop.push_back({{"cUse", 0}, {"items", items}});
  }
  shop[6]["cUse"] = 3;   // forest wallpaper
  shop[10]["cUse"] = 2;  // Persian carpet
  shop[15]["cUse"] = 1;  // digital clock
  shop[8]["cUse"] = 2;   // armchair
  shop[9]["cUse"] = 1;   // paper lamp
  shop[13]["cUse"] = 1;  // the gold toilet
  return {{"money", 1000},           {"states", {100000.0, 100000.0, 100000.0}}, {"lastEventTime", 5.0},
          {"posters", {2, 0, 0, 0}}, {"figures", {0, 0, 0, 0, 5, 0, 0, 0}},      {"shop", shop}};
}

// The room's own content of each chosen item has its asset (or its placed object) at the
// moment the room has been rebuilt, before any further frame.
void ExpectFurnishedAtOnce(quillow::Cont& c) {
  ASSERT_GT(c.wallpapers.size(), 3u);
  ASSERT_GT(c.carpets.size(), 2u);
  ASSERT_GT(c.clocks.size(), 1u);
  ASSERT_GT(c.chairsSet.size(), 2u);
  ASSERT_GT(c.mLamps.size(), 1u);
  EXPECT_TRUE(c.wallpapers[3].downloadableContent->HasLoaded()) << "wallpaper";
  EXPECT_TRUE(c.carpets[2].downloadableContent->HasLoaded()) << "carpet";
  EXPECT_TRUE(c.clocks[1].downloadableContent->HasLoaded()) << "clock";
  EXPECT_TRUE(c.chairsSet[2].obj->HasInstance()) << "chair";
  EXPECT_TRUE(c.mLamps[1]->HasInstance()) << "lamp";
  ASSERT_TRUE(c.goldToilet);
  EXPECT_TRUE(c.goldToilet->HasLoaded()) << "gold toilet";
}

TEST(SaveContentPreload, AFurnishedFlatIsWholeOnTheRoomsFirstFrame) {
  auto h = fixtures::StartFromSave(FurnishedSave(), 10, kSummer);
  ASSERT_EQ(h->activeScene(), "Main");
  ASSERT_TRUE(h->cont()->loaded);
  ExpectFurnishedAtOnce(*h->cont());
  // Served from what the loading scene fetched: each was loaded once, by the loader.
  h->Frames(5);
  for (const char* name : {"wallpaper-forest", "carpet-persian-carpet", "clock-digital", "chair-armchair",
                           "lamp-paper-lamp", "gold-toilet-music"}) {
    EXPECT_EQ(h->CountLogged(std::string("Loading asset: ") + name), 1) << name;
  }
  EXPECT_EQ(h->CountLogged("Failed to load asset"), 0);
}

// A room started again without the loading scene (after a revival, say) with a choice the
// loader did not fetch: the start fetches it itself before rebuilding the room.
TEST(SaveContentPreload, ARoomStartedWithoutTheLoadingSceneFetchesWhatItNeedsFirst) {
  auto h = fixtures::StartFromSave(
      nlohmann::json{{"money", 100}, {"states", {100000.0, 100000.0, 100000.0}}, {"lastEventTime", 5.0}}, 10, kSummer);
  h->Frames(40);  // a room left in its first half second is not saved
  quillow::Cont* c = h->cont();
  ASSERT_TRUE(c->data.shop && c->data.shop->size() > 6);
  for (auto& item : *(*c->data.shop)[6].items) item.s = true;
  (*c->data.shop)[6].cUse = 2;  // the brick wallpaper, never fetched in this game
  ASSERT_FALSE(c->wallpapers[2].downloadableContent->HasLoaded());
  ContentLoader* loader = ContentLoader::use();
  ASSERT_NE(loader, nullptr);
  loader->ResetPreloading();
  h->engine().scenes().LoadScene(1);
  bool seen = false;
  for (int i = 0; i < 60 && !seen; ++i) {
    h->Frames(1);
    quillow::Cont* room = h->cont();
    if (!room || room == c || !room->loaded) continue;
    seen = true;
    ASSERT_GT(room->wallpapers.size(), 2u);
    EXPECT_TRUE(room->wallpapers[2].downloadableContent->HasLoaded()) << "rebuilt before its wallpaper arrived";
  }
  ASSERT_TRUE(seen) << "the room did not start";
  EXPECT_TRUE(loader->IsPreloaded());
}

bool LightOn(const std::string& path) {
  engine::GameObject* o = engine::GameObject::FindByPath(path);
  auto* light = o ? o->GetComponent<engine::Light>() : nullptr;
  return light && light->enabled();
}

TEST(StartUpLamp, AFuseCutBeforeQuittingLeavesTheLampsOffAfterARestart) {
  harness::GameOptions options;
  options.now = kNight;
  auto h = std::make_unique<harness::GameHarness>(options);
  h->Store("pl", R"({"money":100,"states":[100000.0,100000.0,100000.0],"lamp":true,"lastEventTime":5.0})");
  h->StartGame();
  h->Frames(40);  // a room quit in its first half second is not saved
  ASSERT_TRUE(LightOn("LightSwitches/Main"));
  ASSERT_TRUE(LightOn("LightSwitches/Second"));

  h->cont()->SwitchBox(false);
  h->Restart(60);
  h->Frames(40);
  EXPECT_TRUE(h->cont()->data.lOff);
  EXPECT_FALSE(h->cont()->data.lamp);
  EXPECT_FALSE(LightOn("LightSwitches/Main"));
  EXPECT_FALSE(LightOn("LightSwitches/Second")) << "the night light needs power too";

  // The power restored and the game started again: the night lights are back.
  h->cont()->SwitchBox(true);
  h->Restart(60);
  h->Frames(5);
  EXPECT_FALSE(h->cont()->data.lOff);
  EXPECT_TRUE(LightOn("LightSwitches/Main"));
  EXPECT_TRUE(LightOn("LightSwitches/Second"));
}

// A save from an older game that kept the main switch on through a cut shows it off.
TEST(StartUpLamp, ASavedCutWinsOverASavedMainSwitch) {
  harness::GameOptions options;
  options.now = kNight;
  auto h = std::make_unique<harness::GameHarness>(options);
  h->Store("pl", R"({"money":100,"states":[100000.0,100000.0,100000.0],"lamp":true,"lOff":true})");
  h->StartGame();
  h->Frames(5);
  EXPECT_FALSE(h->cont()->data.lamp);
  EXPECT_FALSE(LightOn("LightSwitches/Main"));
  EXPECT_FALSE(LightOn("LightSwitches/Second"));
}

nlohmann::json ReadData(const std::string& relative) {
  std::ifstream in(std::string(QUILLOW_ASSETS_DIR) + "/" + relative);
  return nlohmann::json::parse(in);
}

void CollectContent(const nlohmann::json& j, std::vector<nlohmann::json>& out) {
  if (j.is_object()) {
    if (j.contains("type") && j["type"].is_string() && j["type"].get<std::string>().ends_with("DownloadableContent"))
      out.push_back(j);
    for (auto& [key, value] : j.items()) CollectContent(value, out);
  } else if (j.is_array()) {
    for (auto& value : j) CollectContent(value, out);
  }
}

// The room's own descriptions are twins of the loader's (same kind, name and asset, so the
// same cache key): otherwise the loader's preload would serve nobody.
TEST(ShippedContentTable, EveryRoomContentHasItsTwinInTheLoadersTable) {
  std::set<std::string> table;
  const nlohmann::json shipped = ReadData("content/downloadable.json");
  for (auto& e : shipped["contents"])
    table.insert(e.value("type", "") + "|" + e.value("name", "") + "|" + e.value("asset", ""));
  std::vector<nlohmann::json> used;
  for (const char* file : {"content/room/wallpapers.json", "content/room/carpets.json", "content/room/clocks.json",
                           "content/room/furnish.json", "content/room/decor.json"})
    CollectContent(ReadData(file), used);
  ASSERT_GT(used.size(), 15u);
  for (auto& e : used) {
    const std::string key = e.value("type", "") + "|" + e.value("name", "") + "|" + e.value("asset", "");
    EXPECT_TRUE(table.count(key)) << key << " is missing from the loader's table";
  }
}

// The pillows' picture sets and hologram looks the loader fetches are those the pillows wear.
TEST(ShippedContentTable, ThePillowsBundlesAndHologramsMatchThePillowsTable) {
  const nlohmann::json pillows = ReadData("content/pillows.json");
  const nlohmann::json shipped = ReadData("content/downloadable.json");
  std::set<int> bundles;
  int holograms = 0;
  for (auto& e : shipped["contents"]) {
    const std::string type = e.value("type", "");
    if (type == "PillowDownloadableContent") {
      const int id = e.value("_pillowId", 0);
      SCOPED_TRACE(e.value("name", ""));
      ASSERT_TRUE(id >= 1 && id <= int(pillows.size()));
      EXPECT_EQ(ReadData(e.value("asset", "") + ".json")["textures"], pillows[size_t(id - 1)]["textures"]);
      bundles.insert(id);
    } else if (type == "HologramPreferenceDownloadableContent") {
      ++holograms;
      const nlohmann::json look = ReadData(e.value("asset", "") + ".json");
      bool worn = false;
      for (auto& pillow : pillows)
        worn = worn || (pillow.contains("hologramPreference") && pillow["hologramPreference"] == look);
      EXPECT_TRUE(worn) << e.value("name", "") << " is no pillow's hologram";
    }
  }
  EXPECT_EQ(bundles.size(), pillows.size()) << "every pillow has its picture set";
  EXPECT_GT(holograms, 0);
}

// Each entry of the loader's table, asked through the store, arrives and reads.
TEST(ShippedContentTable, EveryEntryLoadsThroughTheStore) {
  auto h = fixtures::StartFromSave(
      nlohmann::json{{"money", 100}, {"states", {100000.0, 100000.0, 100000.0}}, {"lastEventTime", 5.0}}, 10, kSummer);
  ContentLoader* loader = ContentLoader::use();
  ASSERT_TRUE(loader && loader->contentGroup);
  auto& contents = loader->contentGroup->contents;
  std::set<std::string> kinds;
  for (auto& content : contents) {
    ASSERT_TRUE(content);
    content->LoadAsset(std::function<void()>{});
  }
  h->Frames(10);
  for (auto& content : contents) {
    SCOPED_TRACE(content->name);
    auto* plain = dynamic_cast<quillow::DownloadableContent<engine::Texture>*>(content.get());
    auto* sound = dynamic_cast<quillow::DownloadableContent<engine::AudioClip>*>(content.get());
    auto* data = dynamic_cast<quillow::DownloadableContent<engine::JsonAsset>*>(content.get());
    auto* font = dynamic_cast<quillow::DownloadableContent<engine::Font>*>(content.get());
    ASSERT_TRUE(plain || sound || data || font) << "of no known asset type";
    EXPECT_TRUE((plain && plain->HasLoaded()) || (sound && sound->HasLoaded()) || (data && data->HasLoaded()) ||
                (font && font->HasLoaded()));
  }
  EXPECT_EQ(h->CountLogged("does not read"), 0);
  EXPECT_EQ(h->CountLogged("Failed to load asset"), 0);
}

}  // namespace

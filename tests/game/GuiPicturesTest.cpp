// The menu manager's interface pictures: every entry of the list that the game draws must
// name a picture that is shipped and readable, or the window shows a grey patch in its place.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/AssetStore.h"
#include "game/data/GuiPictures.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = QUILLOW_ASSETS_DIR;

// Entries kept only to hold the numbering together: nothing draws them.
const std::map<size_t, const char*> kUnused = {
    {8, "no picture of this number is drawn"},
    {13, "no picture of this number is drawn"},
    {22, "no picture of this number is drawn"},
    {23, "no picture of this number is drawn"},
    {24, "24 is the event the mask counter starts, its icon is 25"},
    {29, "29 is the event the skip-point counter starts, its icon is 30"},
};

// The highest index the game draws (the skip-point counter's icon).
constexpr size_t kHighestDrawn = 30;

TEST(GuiPicturesTest, EveryDrawnEntryNamesAShippedReadablePicture) {
  std::ifstream in(kAssets / "content/ui/gui-textures.json");
  ASSERT_TRUE(in) << "the interface picture list is missing";
  const auto list = nlohmann::json::parse(in);
  ASSERT_TRUE(list.is_array());
  ASSERT_GT(list.size(), kHighestDrawn);

  for (size_t i = 0; i < list.size(); ++i) {
    if (kUnused.count(i)) continue;
    SCOPED_TRACE("guiTex[" + std::to_string(i) + "]");
    ASSERT_TRUE(list[i].is_string());
    const std::string name = list[i].get<std::string>();
    std::string error;
    auto picture = engine::AssetStore::Read(kAssets.string(), name, engine::AssetKind::Texture, error);
    EXPECT_NE(picture, nullptr) << name << ": " << error;
  }
}

// The names the code draws by stand at the places of the pictures they are named after: an
// entry put in or taken out of the list would shift every later one under the wrong name.
TEST(GuiPicturesTest, EachNamedPlaceHoldsThePictureOfItsName) {
  using namespace quillow;
  std::ifstream in(kAssets / "content/ui/gui-textures.json");
  ASSERT_TRUE(in);
  const auto list = nlohmann::json::parse(in);
  const std::map<GuiPicture, const char*> names = {
      {kNeedBar, "gui/need-bar"},
      {kArrowBack, "gui/arrow-back"},
      {kArrowForward, "gui/arrow-forward"},
      {kFallingFast, "gui/falling-fast"},
      {kRisingFast, "gui/rising-fast"},
      {kListOpenLeft, "gui/list-open-left"},
      {kInfo, "gui/info"},
      {kOrder, "gui/order"},
      {kKnock, "gui/knock"},
      {kLoan, "gui/loan"},
      {kWindowSummer, "room/window-summer"},
      {kWindowWinter, "room/window-winter"},
      {kWindow, "gui/window"},
      {kMoney, "gui/money"},
      {kMiniButton, "gui/mini-button"},
      {kAccount, "gui/account"},
      {kConnector, "gui/connector"},
      {kConnectorEnd, "gui/connector-end"},
      {kSteady, "gui/steady"},
      {kPill, "gui/pill"},
      {kMask, "gui/mask"},
      {kTaskCircle, "gui/task-circle"},
      {kTaskStrip, "gui/task-strip"},
      {kTaskBanner, "gui/task-banner"},
      {kSkipPoints, "gui/skip-points"},
  };
  for (const auto& [place, name] : names) {
    ASSERT_LT(size_t(place), list.size()) << name;
    EXPECT_EQ(list[place], name) << "place " << size_t(place);
    EXPECT_EQ(kUnused.count(place), 0u) << name << " is drawn";
  }
}

// Every picture a scene or a content table names (the room's, the character's, the clothes',
// the interface's, the shop's and the computer screen's), so that nothing is drawn as a bare
// patch of colour.
TEST(GuiPicturesTest, EveryPictureTheScenesAndContentNameIsShipped) {
  const std::regex picture("(gui|room|character|icons|shop|computer)(/[A-Za-z0-9_-]+)+");
  std::set<std::string> named;
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
    if (j.is_string() && std::regex_match(j.get<std::string>(), picture)) named.insert(j.get<std::string>());
    if (j.is_array())
      for (const auto& item : j) collect(item);
    if (j.is_object())
      for (const auto& [key, item] : j.items())
        if (key != "mesh") collect(item);  // a mesh's name is a shape, not a picture
  };
  for (const char* folder : {"scenes", "content"})
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder)) {
      // The numbered list above keeps placeholders for numbers nothing draws.
      if (entry.path().extension() != ".json" || entry.path().filename() == "gui-textures.json") continue;
      std::ifstream in(entry.path());
      auto j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
      ASSERT_FALSE(j.is_discarded()) << entry.path();
      collect(j);
    }
  ASSERT_GT(named.size(), 40u) << "the room, the character and the interface name their pictures";
  for (const std::string& name : named) {
    std::string error;
    EXPECT_NE(engine::AssetStore::Read(kAssets.string(), name, engine::AssetKind::Texture, error), nullptr)
        << name << ": " << error;
  }
}

// The shop draws every category's tab and every item's tile from its picture: an entry without
// one shows an empty tile, and a food kind without one an empty button at the table.
TEST(GuiPicturesTest, EveryShopCategoryItemAndFoodKindHasAShippedPicture) {
  const auto read = [](const char* file) {
    std::ifstream in(kAssets / file);
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  };
  const auto shipped = [](const nlohmann::json& entry, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(entry.contains("tex") && entry["tex"].is_string()) << "no picture";
    const std::string name = entry["tex"].get<std::string>();
    std::string error;
    EXPECT_NE(engine::AssetStore::Read(kAssets.string(), name, engine::AssetKind::Texture, error), nullptr)
        << name << ": " << error;
  };

  const auto catalogue = read("content/catalogue.json");
  ASSERT_TRUE(catalogue.is_array() && !catalogue.empty());
  std::set<std::string> pictures;
  size_t items = 0;
  for (const auto& category : catalogue) {
    const std::string name = category.value("name", std::string());
    shipped(category, "category " + name);
    for (const auto& item : category.at("item")) {
      shipped(item, name + ": " + item.value("name", std::string()));
      pictures.insert(item.value("tex", std::string()));
      ++items;
    }
  }
  EXPECT_EQ(pictures.size(), items) << "two items share one picture, so one of them shows the other";

  const auto food = read("content/food-kinds.json");
  ASSERT_TRUE(food.is_array() && !food.empty());
  for (const auto& kind : food) shipped(kind, "food " + kind.value("obj", std::string()));
}

}  // namespace

// The room made the player's own: posters moved between the wall places with the placement
// bar, figures moved along the shelf and the rack with the arrows, the rack and the junk in
// its place, what is saved coming back after a restart, and the tree of the winter holidays.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/RoomDrawList.h"
#include "engine/Camera.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/economy/ShopCategories.h"
#include "game/economy/ShopScreen.h"
#include "game/room/Figure.h"
#include "game/room/Poster.h"
#include "game/text/Localization.h"
#include "game/text/TextNumber.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "tests/game/DrawListFixtures.h"
#include "tests/game/SaveFixtures.h"
#include "tests/harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;
using nlohmann::json;
using quillow::Cont;
using quillow::GUIManager;
using quillow::Localization;

constexpr int kRack = 14;

using quillow::T;

class DecorTest : public ::testing::Test {
 protected:
  void Start(GameOptions options = {}) {
    h.reset();  // one game at a time
    h = GameHarness::Returning(options);
    Settle();
  }
  // The greeting of the start closed, the room's objects found again (after a restart too).
  void Settle() {
    c = h->cont();
    ASSERT_NE(c, nullptr);
    GUIManager::use()->ForceResetText();
    h->Frames(5);
    ASSERT_EQ(c->posterPlaces.size(), 4u);
    ASSERT_EQ(c->figurePlaces.size(), 12u);
  }

  std::vector<int>& Posters() { return *c->data.posters; }
  std::vector<int>& Figures() { return *c->data.figures; }
  void SetPosters(std::vector<int> v) {
    Posters() = std::move(v);
    c->PosterReset();
  }
  void SetFigures(std::vector<int> v) {
    v.resize(c->figurePlaces.size());
    Figures() = std::move(v);
    c->FiguresReset();
  }
  quillow::Item& ShopItem(int g, int i) { return (*(*c->data.shop)[size_t(g)].items)[size_t(i)]; }
  void BuyRack() {
    ShopItem(kRack, 0).s = true;
    c->ShowRack(true);
  }
  // The poster mode for poster v, as its menu entry starts it.
  void PlacePoster(int v) {
    c->gameObject()->SendMessage("Posters", v);
    h->Frames(2);
  }

  glm::vec2 ScreenPoint(glm::vec3 world) {
    glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A real tap on the place: down and up in one frame.
  void TapPlace(int place) {
    auto& in = h->engine().input();
    in.MovePointer(ScreenPoint(c->posterPlaces[size_t(place)]->transform().position()));
    in.PressPointer();
    in.ReleasePointer();
    h->Frames(1);
  }
  // Holds the pointer on a place for `seconds` without letting go.
  void HoldPlace(int place, float seconds) {
    auto& in = h->engine().input();
    in.MovePointer(ScreenPoint(c->posterPlaces[size_t(place)]->transform().position()));
    in.PressPointer();
    h->Frames(int(seconds * 60), 1.0f / 60);
  }
  void Release() {
    h->engine().input().ReleasePointer();
    h->Frames(1);
  }
  bool Press(int textNum) {
    h->Frames(1);
    bool pressed = h->gui().Press(T(textNum));
    h->Frames(2);
    return pressed;
  }
  std::vector<int> Shown() {
    std::vector<int> out;
    for (auto* p : c->posterPlaces) out.push_back(p->imageNum);
    return out;
  }
  static std::string Picture(const engine::SpriteRenderer* r) {
    return r && r->enabled() && r->sprite ? r->sprite->name : std::string{};
  }

  std::unique_ptr<GameHarness> h;
  Cont* c = nullptr;
};

TEST_F(DecorTest, APosterMovedOntoAPlaceHoldingAnotherIsAppliedExchangedOrPutBackByTheBar) {
  // Poster 2 hangs at place 0 (A), poster 5 at place 1 (B); poster 2 is moved to B.
  struct Case {
    int button;
    std::vector<int> saved;
  };
  for (const Case& k : {Case{3, {0, 3, 0, 0}},   // apply: B gets it, A is left empty
                        Case{61, {6, 3, 0, 0}},  // remove: the two exchange
                        Case{81, {3, 6, 0, 0}}}) {
    SCOPED_TRACE(T(k.button));
    Start();
    SetPosters({3, 6, 0, 0});
    PlacePoster(2);
    EXPECT_EQ(c->cPosterPlace, 0);
    EXPECT_EQ(c->oldPosterPlace, 0);
    EXPECT_EQ(GUIManager::use()->CurrentActionName, T(174));
    EXPECT_TRUE(GUIManager::use()->blockButton);
    TapPlace(1);
    EXPECT_EQ(c->cPosterPlace, 1);
    EXPECT_EQ(Shown(), (std::vector<int>{-1, 2, -1, -1}));
    EXPECT_EQ(c->posterPlaces[1]->colorTarget.g, 1.0f);
    ASSERT_TRUE(Press(k.button));
    EXPECT_EQ(Posters(), k.saved);
    EXPECT_EQ(c->cPoster, -1);
    EXPECT_FALSE(GUIManager::use()->blockButton);
    EXPECT_EQ(GUIManager::use()->CurrentActionName, "");
    EXPECT_EQ(Shown(), (std::vector<int>{k.saved[0] - 1, k.saved[1] - 1, -1, -1}));
  }
}

TEST_F(DecorTest, RemoveTakesDownAPosterLeftInItsPlaceButNotOneBroughtFromTheShop) {
  Start();
  SetPosters({0, 0, 5, 0});
  PlacePoster(4);
  ASSERT_EQ(c->cPosterPlace, 2);
  ASSERT_TRUE(Press(61));
  EXPECT_EQ(Posters(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(c->posterPlaces[2]->imageNum, -1);

  // A poster from the shop has no place to go back to: remove does nothing.
  PlacePoster(6);
  EXPECT_EQ(c->cPosterPlace, -1);
  EXPECT_FALSE(h->gui().HasButton(T(3)));  // no place chosen yet: no bar
  TapPlace(3);
  ASSERT_TRUE(Press(61));
  EXPECT_EQ(c->cPoster, 6);
  EXPECT_EQ(c->posterPlaces[3]->imageNum, 6);
  ASSERT_TRUE(Press(3));
  EXPECT_EQ(Posters(), (std::vector<int>{0, 0, 0, 7}));
}

TEST_F(DecorTest, HoldingAPosterForMoreThanASecondPicksItUpToMove) {
  struct Case {
    int place;
    float seconds;
    int picked;
  };
  for (const Case& k : {Case{1, 0.6f, -1}, Case{1, 1.2f, 4}, Case{0, 1.5f, -1}}) {  // place 0 is empty
    SCOPED_TRACE(std::to_string(k.place) + " held " + std::to_string(k.seconds));
    Start();
    SetPosters({0, 5, 0, 0});
    HoldPlace(k.place, k.seconds);
    EXPECT_EQ(c->cPoster, k.picked);
    Release();
    EXPECT_EQ(c->cPoster, k.picked);
    if (k.picked >= 0) {
      EXPECT_EQ(c->oldPosterPlace, 1);
      EXPECT_EQ(c->cPosterPlace, 1);
    }
    // A short hold is no tap on the room either: no menu opened.
    for (auto* o : quillow::ClickObject::All()) EXPECT_FALSE(o->menu) << o->gameObject()->name;
  }
}

TEST_F(DecorTest, TheArrowsStopAtTheShelfsEndWithoutTheRackAndAtTheRacksEndWithIt) {
  for (bool rack : {false, true}) {
    SCOPED_TRACE(rack ? "with the rack" : "without the rack");
    Start();
    if (rack) BuyRack();
    c->gameObject()->SendMessage("FiguresMode", 1);
    h->Frames(2);
    EXPECT_EQ(GUIManager::use()->CurrentActionName, T(236));
    ASSERT_EQ(c->cFigurePlace, 0);
    c->FigurePlaceNext(-1);  // nothing before the first place
    EXPECT_EQ(c->cFigurePlace, 0);
    // The arrow on screen moves it one place on.
    h->Frames(1);
    ASSERT_TRUE(h->gui().Press("gui/arrow-forward"));
    h->Frames(1);
    EXPECT_EQ(c->cFigurePlace, 1);
    for (int i = 0; i < 20; ++i) c->FigurePlaceNext(1);
    const int last = rack ? 11 : 7;
    EXPECT_EQ(c->cFigurePlace, last);
    EXPECT_EQ(c->GetFiguresMaxPlace(), last);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(c->figurePlaces[size_t(i)]->num, i == last ? 1 : -1) << i;
    h->Frames(1);
    const auto labels = h->gui().ButtonLabels();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "gui/arrow-forward"), 0);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "gui/arrow-back"), 1);
    // The camera looks at the shelf up to place 7 and at the rack from place 8 on.
    h->Frames(90);
    const glm::vec3 view = rack ? c->rackView : c->shelfView;
    const glm::vec3 at = engine::Camera::main()->transform().position();
    EXPECT_NEAR(at.x, view.x, 0.05f);
    EXPECT_NEAR(at.z, view.z, 0.05f);
    if (rack) {
      while (c->cFigurePlace > 7) c->FigurePlaceNext(-1);
      h->Frames(90);
      EXPECT_NEAR(engine::Camera::main()->transform().position().x, c->shelfView.x, 0.05f);
    }
  }
}

TEST_F(DecorTest, TheFigureBarAppliesRemovesOffersTheRackAndGoesBack) {
  // Figure 4 stands at place 0; figure 2 is new and is moved to place 3.
  struct Case {
    int button;
    int figure;
    std::vector<int> saved;  // places 0-3
    std::vector<int> shown;
  };
  for (const Case& k : {Case{3, 2, {5, 0, 0, 3}, {4, -1, -1, 2}}, Case{81, 2, {5, 0, 0, 0}, {4, -1, -1, -1}},
                        Case{61, 4, {0, 0, 0, 0}, {-1, -1, -1, -1}}}) {
    SCOPED_TRACE(T(k.button));
    Start();
    SetFigures({5});
    c->FiguresMode(k.figure);
    if (k.figure == 2) {
      EXPECT_EQ(c->figurePlaces[0]->num, 2);  // shown at the first place to start with
      for (int i = 0; i < 3; ++i) c->FigurePlaceNext(1);
      EXPECT_EQ(c->figurePlaces[0]->num, 4);  // the place it left shows its own again
      EXPECT_EQ(c->figurePlaces[3]->num, 2);
    }
    ASSERT_TRUE(Press(k.button));
    EXPECT_EQ(std::vector<int>(Figures().begin(), Figures().begin() + 4), k.saved);
    EXPECT_EQ(c->cFigure, -1);
    EXPECT_EQ(c->cFigurePlace, -1);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(c->figurePlaces[i]->num, k.shown[i]) << i;
  }

  // Without the rack the bar offers it.
  c->FiguresMode(0);
  ASSERT_TRUE(Press(947));
  EXPECT_EQ(GUIManager::use()->helpText[0], T(2740));
  GUIManager::use()->ForceResetText();
  c->FiguresBack();
  BuyRack();
  c->FiguresMode(0);
  h->Frames(1);
  EXPECT_FALSE(h->gui().HasButton(T(947)));
  EXPECT_TRUE(h->gui().HasButton(T(3)));
}

TEST_F(DecorTest, TheBackKeyDiscardsAPosterOrFigureBeingPlaced) {
  Start();
  SetPosters({3, 0, 0, 0});
  SetFigures({2});
  PlacePoster(2);
  TapPlace(3);
  h->engine().input().PressBack();
  h->Frames(2);
  EXPECT_EQ(c->cPoster, -1);
  EXPECT_EQ(Posters(), (std::vector<int>{3, 0, 0, 0}));
  EXPECT_EQ(Shown(), (std::vector<int>{2, -1, -1, -1}));

  c->FiguresMode(1);
  c->FigurePlaceNext(1);
  ASSERT_EQ(c->figurePlaces[1]->num, 1);
  h->engine().input().PressBack();
  h->Frames(2);
  EXPECT_EQ(c->cFigure, -1);
  EXPECT_EQ(c->figurePlaces[0]->num, 1);
  EXPECT_EQ(c->figurePlaces[1]->num, -1);
  EXPECT_EQ(Figures()[1], 0);
}

TEST_F(DecorTest, TheRackIsBoughtThroughItsOfferAndShownOnDeliveryInPlaceOfTheJunk) {
  Start();
  auto* rack = engine::GameObject::FindByPath("Room/Decor/Rack");
  auto* junk = engine::GameObject::FindByPath("Room/Decor/Junk");
  ASSERT_TRUE(rack && junk);
  EXPECT_FALSE(rack->activeSelf());
  EXPECT_TRUE(junk->activeSelf());
  auto& offer = GUIManager::use()->actionEvents[34].event.answer[0];
  EXPECT_NE(offer.name.find(T(129)), std::string::npos);
  EXPECT_NE(offer.name.find("800"), std::string::npos);

  // The offer's buy answer asks the shop's question for the rack.
  c->EventStart(34);
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press(offer.name));
  h->Frames(2);
  EXPECT_EQ(c->pc->shopScreen->cBuy, (std::pair<int, int>{kRack, 0}));

  // On its way: the offer says how long it still takes.
  GUIManager::use()->ForceResetText();
  ShopItem(kRack, 0).o = true;
  ShopItem(kRack, 0).t = 600;
  c->BuyRack();
  EXPECT_EQ(GUIManager::use()->helpText[0], T(106));

  // Handed over at the door: the rack replaces the junk and the offer says it is in use.
  ShopItem(kRack, 0) = quillow::Item{.s = true};
  EXPECT_TRUE(quillow::ShopCategories::Use(*c, kRack, 0, quillow::UseFrom::Delivery));
  EXPECT_TRUE(rack->activeSelf());
  EXPECT_FALSE(junk->activeSelf());
  EXPECT_EQ(offer.name, T(906));
  EXPECT_EQ(offer.color.r, 0.5f);
}

TEST_F(DecorTest, PostersAndFiguresFromTheShopOrTheDoorGoStraightToBePlaced) {
  Start();
  quillow::ShopCategories::Use(*c, 1, 4, quillow::UseFrom::Shop);
  h->Frames(2);
  EXPECT_EQ(c->cPoster, 4);
  c->StartCoroutine(c->Posters(-1, false));
  h->Frames(1);
  quillow::ShopCategories::Use(*c, 3, 6, quillow::UseFrom::Delivery);
  EXPECT_EQ(c->cFigure, 6);
  EXPECT_EQ(c->figurePlaces[0]->num, 6);
}

TEST_F(DecorTest, WhileAPosterOrFigureIsPlacedTheRoomsObjectsTakeNoTaps) {
  Start();
  auto* bed = engine::GameObject::FindByPath("Room/Bed");
  ASSERT_NE(bed, nullptr);
  auto* menu = bed->GetComponent<quillow::ClickObject>();
  ASSERT_NE(menu, nullptr);
  auto tapBed = [&] {
    auto& in = h->engine().input();
    in.MovePointer(ScreenPoint(bed->transform.position()));
    in.PressPointer();
    in.ReleasePointer();
    h->Frames(60);
  };
  c->FiguresMode(0);
  tapBed();
  EXPECT_FALSE(menu->menu);
  c->FiguresBack();
  PlacePoster(0);
  tapBed();
  EXPECT_FALSE(menu->menu);
  c->StartCoroutine(c->Posters(-1, false));
  h->Frames(1);
  tapBed();
  EXPECT_TRUE(menu->menu);
}

TEST_F(DecorTest, EveryPlacedPosterFigureAndTheRackComeBackAfterARestart) {
  Start();
  BuyRack();
  PlacePoster(3);
  TapPlace(2);
  ASSERT_TRUE(Press(3));
  c->FiguresMode(6);
  for (int i = 0; i < 9; ++i) c->FigurePlaceNext(1);
  ASSERT_TRUE(Press(3));
  ASSERT_EQ(Figures()[9], 7);

  h->Restart(60);
  Settle();
  EXPECT_EQ(Posters(), (std::vector<int>{0, 0, 4, 0}));
  EXPECT_EQ(Shown(), (std::vector<int>{-1, -1, 3, -1}));
  EXPECT_EQ(Picture(c->posterPlaces[2]->r), "room/decor/poster-old-map");
  EXPECT_EQ(c->figurePlaces[9]->num, 6);
  EXPECT_EQ(Picture(c->figurePlaces[9]->r), "room/decor/figure-golden-cat");
  for (size_t i = 0; i < 12; ++i)
    if (i != 9) {
      EXPECT_EQ(Picture(c->figurePlaces[i]->r), "") << i;
    }
  EXPECT_TRUE(engine::GameObject::FindByPath("Room/Decor/Rack")->activeSelf());
  EXPECT_FALSE(engine::GameObject::FindByPath("Room/Decor/Junk")->activeSelf());
}

TEST_F(DecorTest, ASavedPosterOrFigurePastTheCatalogueLeavesOnlyItsPlaceEmptyWithOneWarning) {
  json save = {{"money", 100},
               {"states", {1000.0, 1000.0, 1000.0}},
               {"posters", {99, 1, 0, 9}},
               {"figures", {0, 42, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}}};
  h = fixtures::StartFromSave(save, 1, "2026-06-15 12:00:00");
  h->Frames(10);
  Settle();
  EXPECT_EQ(h->CountLogged("is not in the catalogue"), 3);  // 99, 9 (of 8 posters) and 42
  EXPECT_EQ(Shown(), (std::vector<int>{-1, 0, -1, -1}));
  EXPECT_EQ(c->figurePlaces[1]->num, -1);
  EXPECT_EQ(c->figurePlaces[2]->num, 7);
  h->Frames(60);  // a game quit at once is not saved
  h->Restart();
  Settle();
  EXPECT_EQ(h->CountLogged("is not in the catalogue"), 3);
  EXPECT_EQ(Posters(), (std::vector<int>{0, 1, 0, 0}));
}

TEST_F(DecorTest, TheNewYearTreeStandsInTheRoomOnlyFromMidDecemberToEarlyJanuary) {
  struct Case {
    const char* now;
    bool tree;
  };
  for (const Case& k :
       {Case{"2026-12-17 10:00:00", true}, Case{"2026-12-31 23:30:00", true}, Case{"2027-01-09 10:00:00", true},
        Case{"2027-01-10 10:00:00", false}, Case{"2026-12-16 10:00:00", false}, Case{"2026-06-15 12:00:00", false}}) {
    SCOPED_TRACE(k.now);
    Start(GameOptions{.now = k.now});
    h->Frames(10);
    EXPECT_EQ(engine::GameObject::FindByPath("Room/NewYearTree") != nullptr, k.tree);
  }
}

TEST_F(DecorTest, APlacedPosterAndFigureArePaintedOnScreenOverTheWall) {
  Start();
  SetPosters({2, 0, 0, 0});
  SetFigures({0, 0, 0, 0, 5});
  h->Frames(2);
  auto& scenes = h->engine().scenes();
  engine::Camera* camera = engine::Camera::main();
  const auto items = app::CollectDrawList({scenes.activeScene(), &scenes.keptScene()}, *camera,
                                          h->engine().renderSettings().ambientLight, fixtures::SvgSize);
  auto index = [&](const engine::GameObject* o) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].renderer->gameObject() == o) return long(i);
    return -1L;
  };
  const engine::GameObject* poster = c->posterPlaces[0]->gameObject();
  const engine::GameObject* figure = c->figurePlaces[4]->gameObject();
  ASSERT_GE(index(poster), 0);
  ASSERT_GE(index(figure), 0);
  EXPECT_EQ(items[size_t(index(poster))].picture, "room/decor/poster-mountains");
  EXPECT_EQ(items[size_t(index(figure))].picture, "room/decor/figure-wizard");
  EXPECT_GT(index(poster), index(engine::GameObject::FindByPath("Room/Wall")));
  EXPECT_GT(index(figure), index(engine::GameObject::FindByPath("Room/Shelf")));
  for (const auto* item : {&items[size_t(index(poster))], &items[size_t(index(figure))]}) {
    const auto [lo, hi] = fixtures::OnScreen(*camera, *item);
    EXPECT_GE(lo.x, 0.0f);
    EXPECT_LE(hi.x, float(h->engine().screenWidth));
    EXPECT_GT(hi.x - lo.x, 8.0f);
  }
  // An empty place paints nothing.
  EXPECT_LT(index(c->posterPlaces[1]->gameObject()), 0);
}

}  // namespace

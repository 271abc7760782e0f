// The character on screen and the room camera: dressing the body variants, the face and the
// mask, the drawing order of sprites round the character, walking round obstacles and the
// camera's swipe scrolling, limits, custom views and shop view.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/events/ScrollController.h"
#include "game/life/Player.h"
#include "game/presentation/CameraCont.h"
#include "game/presentation/ClothesData.h"
#include "game/presentation/PlayerBypass.h"
#include "game/presentation/PlayerClothes.h"
#include "game/presentation/PlayerPos.h"
#include "game/presentation/PlayerTitle.h"
#include "game/presentation/SpriteSorter.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::CameraCont;
using quillow::Cont;
using quillow::PlayerClothes;
using quillow::PlayerPos;

// Finds inactive objects as well as active ones, which the tests rely on when they look into
// hidden body variants or check an extra that has been switched off. A path with no object gives
// null.
engine::GameObject* At(const std::string& path) { return engine::GameObject::FindByPath(path); }

// Gives a missing object, a missing renderer and a renderer without a sprite three different
// answers, so a failed comparison says which it was. An empty string is a valid result: it is what
// a face accessory of index 0 leaves behind.
std::string SpriteName(const std::string& path) {
  engine::GameObject* o = At(path);
  if (!o) return "<no object>";
  auto* r = o->GetComponent<engine::SpriteRenderer>();
  if (!r) return "<no renderer>";
  return r->sprite ? r->sprite->name : "";
}

// Neither this nor Variant checks for null, so a wrong variant name ends in a crash rather than a
// failed expectation.
PlayerClothes* Clothes() { return At("Player")->GetComponent<PlayerClothes>(); }
PlayerPos* Variant(const std::string& name) { return At("Player/" + name)->GetComponent<PlayerPos>(); }

// A save with these clothes and face accessory in use.
std::unique_ptr<GameHarness> Dressed(int clothes, int face) {
  auto h = std::make_unique<GameHarness>();
  nlohmann::json shop = nlohmann::json::array();
  // Entry 5 of the shop holds the clothes in use and entry 7 the face accessory, the same entry
  // that SetFace writes to. The other entries stay at 0.
  for (int i = 0; i < 16; ++i)
    shop.push_back({{"cUse", i == 5 ? clothes : i == 7 ? face : 0}, {"items", nlohmann::json::array()}});
  nlohmann::json save = {{"money", 100}, {"states", {1000.0, 1000.0, 1000.0}}, {"shop", shop}};
  // The save has to be stored before StartGame, because the start reads it to choose what the
  // character wears.
  h->Store("pl", save.dump());
  h->StartGame();
  h->Frames(40);
  return h;
}

// ---------------------------------------------------------------------------------------
// Dressing

TEST(Presentation, TheSavedClothesAreWornOnEveryBodyVariant) {
  // Object names are matched exactly, and the variants spell them differently: the standing and
  // lying ones have "Body", the sitting one "body".
  auto h = Dressed(3, 0);
  EXPECT_EQ(SpriteName("Player/Stand/Body"), "character/pyjamas-body");
  EXPECT_EQ(SpriteName("Player/Stand/ArmRight"), "character/pyjamas-arm");
  EXPECT_EQ(SpriteName("Player/SitPC/body"), "character/pyjamas-body-sit");
  EXPECT_EQ(SpriteName("Player/Lie/Body"), "character/pyjamas-body-lie");
  EXPECT_EQ(SpriteName("Player/WithPet/Legs"), "character/pyjamas-legs-sit");
  // The pyjamas lay the lying body on a lower layer.
  EXPECT_EQ(At("Player/Lie/Body")->GetComponent<engine::SpriteRenderer>()->sortingOrder, 8);
}

// Follows one print object through three changes of clothes. The pointer taken after the first
// change stays in use to the end, which works because extras are switched off and later reused,
// not destroyed.
TEST(Presentation, ChangingClothesSwitchesOffTheOldExtrasAndCreatesTheNewOnesAlongTheirPaths) {
  auto h = GameHarness::Returning();
  ASSERT_EQ(At("Player/Stand/Body/Print"), nullptr);
  Clothes()->SetClothes(1);                           // the hoodie: a print that stays readable and a hood
  EXPECT_EQ(At("Player/Stand/Body/Print"), nullptr);  // the clothes are still on their way
  h->Frames(1);
  engine::GameObject* print = At("Player/Stand/Body/Print");
  ASSERT_NE(print, nullptr);
  EXPECT_TRUE(print->activeSelf());
  EXPECT_EQ(SpriteName("Player/Stand/Body/Print"), "character/hoodie-print");
  EXPECT_EQ(print->GetComponent<engine::SpriteRenderer>()->sortingOrder, 11);
  // Compares pointers: the print has to share the body's own material object, not carry an equal
  // copy.
  EXPECT_EQ(print->GetComponent<engine::SpriteRenderer>()->sharedMaterial(),
            At("Player/Stand/Body")->GetComponent<engine::SpriteRenderer>()->sharedMaterial());
  EXPECT_EQ(print->transform.localPosition, glm::vec3(0, 0.05f, -0.01f));
  ASSERT_NE(print->GetComponent<quillow::PlayerTitle>(), nullptr);
  // The hidden sitting variant got its print too.
  EXPECT_NE(At("Player/SitPC/body/Print"), nullptr);

  // The tie and its pin are the two active extras expected below. The hoodie's print and hood must
  // have left that list as well as being hidden.
  Clothes()->SetClothes(2);  // the suit: a tie with a pin below it
  h->Frames(1);
  EXPECT_FALSE(print->activeSelf());
  EXPECT_FALSE(At("Player/Stand/Head/Hood")->activeSelf());
  EXPECT_TRUE(At("Player/Stand/Body/Tie")->activeSelf());
  EXPECT_EQ(SpriteName("Player/Stand/Body/Tie/Pin"), "character/suit-tie-pin");
  EXPECT_EQ(Variant("Stand")->currentActiveAdditionals.size(), 2u);
  EXPECT_EQ(SpriteName("Player/Stand/Body"), "character/suit-body");

  // The print follows the character's facing so that it reads the right way round.
  Clothes()->SetClothes(1);
  h->Frames(1);
  // Turning the character mirrors everything beneath it. The print answers with a local x scale of
  // -1, and -1 times -1 is 1, so its picture is not mirrored on screen.
  At("Player")->transform.localScale.x = -1;
  h->Frames(1);
  EXPECT_EQ(print->transform.localScale.x, -1);
}

// Hands the clothes straight to the variants, past the asset loading, so the result can be checked
// without running a frame. The single texture goes to the first part, the body; the legs have no
// texture of their own and keep the home clothes, and the sitting variant has no state at all.
TEST(Presentation, ClothesWithoutAStateForAVariantLeaveItAsItIs) {
  auto h = GameHarness::Returning();
  auto only = std::make_shared<quillow::ClothesData>();
  only->clothesName = "Apron";
  quillow::ClothesStateForPos stand;
  stand.posName = "Stand";
  stand.tex = {std::make_shared<engine::Texture>(engine::Texture{"character/apron"})};  // fewer than the parts
  only->posStates.push_back(stand);
  const std::string sitBefore = SpriteName("Player/SitPC/body");
  for (auto* v : Clothes()->Variants()) v->SetClothes(only);
  EXPECT_EQ(SpriteName("Player/Stand/Body"), "character/apron");
  EXPECT_EQ(SpriteName("Player/Stand/Legs"), "character/home-legs");
  EXPECT_EQ(SpriteName("Player/SitPC/body"), sitBefore);
}

TEST(Presentation, AMissingOrDamagedClothesAssetIsLoggedAndChangesNothing) {
  auto h = GameHarness::Returning();
  // The list now has two entries, which gives three ways to fail: index 0 names an asset that does
  // not exist, index 1 one that is not clothes, and index 7 lies outside the list. None of them
  // may change the sprites, and neither 1 nor 7 may become the current index.
  Clothes()->clothesDataList = {"content/clothes-none", "content/needs"};
  Clothes()->SetClothes(0);
  h->Frames(1);
  EXPECT_TRUE(
      h->Logged("Clothes asset content/clothes-none could not be loaded: Asset not found: content/clothes-none"));
  Clothes()->SetClothes(1);  // a JSON list, not clothes
  h->Frames(1);
  EXPECT_TRUE(h->Logged("Clothes asset content/needs is damaged"));
  Clothes()->SetClothes(7);  // past the list
  h->Frames(1);
  EXPECT_EQ(SpriteName("Player/Stand/Body"), "character/home-body");
  EXPECT_EQ(Clothes()->currentIndex, 0);
}

TEST(Presentation, OnlyTheLatestClothesChoiceIsPutOn) {
  auto h = GameHarness::Returning();
  // Chosen one after the other before either arrived: the hoodie never goes on, and its
  // answer cannot take the suit off again.
  Clothes()->SetClothes(1);
  Clothes()->SetClothes(2);
  h->Frames(2);
  EXPECT_EQ(SpriteName("Player/Stand/Body"), "character/suit-body");
  EXPECT_EQ(Clothes()->currentIndex, 2);
  // Stronger than checking that the print is hidden: had the hoodie gone on even for a moment, its
  // print object would still exist, switched off.
  EXPECT_EQ(At("Player/Stand/Body/Print"), nullptr);
  EXPECT_TRUE(At("Player/Stand/Body/Tie")->activeSelf());
}

// Body already exists under the standing variant, so the call creates Belt and Buckle beneath it.
// The second call must return the same transform; a lookup that created again would leave Belt
// with two children. An empty path creates nothing and gives null.
TEST(Presentation, FindObjectInHierarchyCreatesEmptyObjectsAlongThePathOnce) {
  auto h = GameHarness::Returning();
  PlayerPos* stand = Variant("Stand");
  EXPECT_EQ(stand->FindObjectInHierarchy(""), nullptr);
  engine::Transform* t = stand->FindObjectInHierarchy("Body/Belt/Buckle");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->gameObject()->name, "Buckle");
  engine::GameObject* belt = At("Player/Stand/Body/Belt");
  ASSERT_NE(belt, nullptr);
  EXPECT_EQ(belt->transform.localPosition, glm::vec3(0.0f));
  EXPECT_EQ(belt->transform.localScale, glm::vec3(1.0f));
  // The objects made along the way are bare: position zero, scale one and no components. Whoever
  // asked for the path adds the renderer.
  EXPECT_TRUE(belt->components().empty());
  EXPECT_EQ(stand->FindObjectInHierarchy("Body/Belt/Buckle"), t);
  EXPECT_EQ(belt->children().size(), 1u);
}

// ---------------------------------------------------------------------------------------
// Face and mask

TEST(Presentation, SetFaceShowsTheAccessoryAndPlacesTheMaskByIt) {
  // SetFace takes effect within the call, unlike SetClothes, so no frame is run between the calls
  // and the checks. It also stores the choice in the saved shop data.
  auto h = GameHarness::Returning();
  Clothes()->SetFace(3);  // headphones
  EXPECT_EQ(SpriteName("Player/Stand/Head/Face"), "character/face-headphones");
  EXPECT_EQ(SpriteName("Player/Lie/Head/Face"), "character/face-headphones");
  engine::Transform& mask = At("Player/Stand/Head/Mask")->transform;
  EXPECT_EQ(mask.localPosition, glm::vec3(0, -0.06f, 0));
  EXPECT_EQ(mask.localScale, glm::vec3(0.95f, 0.95f, 1));
  EXPECT_EQ((*h->cont()->data.shop)[7].cUse, 3);
  Clothes()->SetFace(0);
  EXPECT_EQ(SpriteName("Player/Stand/Head/Face"), "");
  EXPECT_EQ(mask.localScale, glm::vec3(1.0f));
}

TEST(Presentation, AFaceIndexPastTheMaskPlacementsUsesTheFirst) {
  auto h = GameHarness::Returning();
  // Accessory 3 first moves and shrinks the mask, so the checks below prove that index 9 put the
  // first placement back, not that the mask was left untouched.
  Clothes()->SetFace(3);
  Clothes()->SetFace(9);
  engine::Transform& mask = At("Player/Stand/Head/Mask")->transform;
  EXPECT_EQ(mask.localPosition, glm::vec3(0, -0.08f, 0));
  EXPECT_EQ(mask.localScale, glm::vec3(1.0f));
  EXPECT_EQ(SpriteName("Player/Stand/Head/Face"), "");
}

TEST(Presentation, TheClothesMaskObjectMovesWithTheFaceAccessory) {
  auto h = GameHarness::Returning();
  Clothes()->SetClothes(1);
  // The hood is created when the clothes arrive, so it can be looked up only after this frame.
  // From then on SetFace moves it at once: from -0.05 without an accessory to 0.02 with the
  // headphones.
  h->Frames(1);
  engine::Transform& hood = At("Player/Stand/Head/Hood")->transform;
  EXPECT_EQ(hood.localPosition, glm::vec3(0, -0.05f, 0));
  EXPECT_EQ(At("Player/Stand/Head/Hood")->GetComponent<engine::SpriteRenderer>()->sortingOrder, 11);
  Clothes()->SetFace(3);
  EXPECT_EQ(hood.localPosition, glm::vec3(0, 0.02f, 0));
  // The logged line already carries the new choice 3, and the position is written with two
  // decimals.
  EXPECT_TRUE(h->Logged("Set Hood position to (0.00, 0.02), Cont.use.data.shop[7].cUse: 3"));
}

TEST(Presentation, TheMaskIsShownAndHiddenOnEveryVariant) {
  auto h = GameHarness::Returning();
  Clothes()->SetActiveMask(true);
  EXPECT_TRUE(At("Player/Stand/Head/Mask")->activeSelf());
  EXPECT_TRUE(At("Player/SitPC/body/head/Mask")->activeSelf());
  EXPECT_TRUE(h->cont()->player->maskStat);
  // The same switch reached by message name, where the number 0 counts as false.
  At("Player")->SendMessage("SetActiveMask", 0);
  EXPECT_FALSE(At("Player/Lie/Head/Mask")->activeSelf());
}

// ---------------------------------------------------------------------------------------
// Drawing order

struct SorterCase {
  const char* name;
  float playerZ, cameraZ;
  std::vector<float> others;  // depths of active other-layer objects
  int layer;
};

class SorterLayers : public ::testing::TestWithParam<SorterCase> {};

// Calls Layer directly with given depths, so neither the real character nor the real camera
// matters and no frame is needed. The sorted object itself stands at depth 0.
TEST_P(SorterLayers, LayerFollowsTheCharacterTheCameraAndTheOtherObjects) {
  const SorterCase& c = GetParam();
  auto h = GameHarness::Returning();
  engine::GameObject* room = At("Room");
  engine::GameObject* obj = room->CreateChild("Sorted");
  auto* sorter = obj->AddComponent<quillow::SpriteSorter>();
  for (size_t i = 0; i < c.others.size(); ++i) {
    engine::GameObject* o = room->CreateChild("Other" + std::to_string(i));
    o->transform.localPosition = {0, 0, c.others[i]};
    sorter->otherLayerObjects.push_back(&o->transform);
  }
  EXPECT_EQ(sorter->Layer(c.playerZ, c.cameraZ), c.layer);
}

// A character at depth -1 gives layer -2, at depth 1 layer 2. Another object at -1 takes off 2
// while the camera is at -14 and nothing when it is at -3; one at 1 does the reverse. With both
// and the far camera the changes are -2 and 0, and the result drops by their mean, 1, from 2 to 1.
INSTANTIATE_TEST_SUITE_P(Presentation, SorterLayers,
                         ::testing::Values(SorterCase{"behind", -1, -14, {}, -2}, SorterCase{"inFront", 1, -14, {}, 2},
                                           SorterCase{"nearerOtherFarCamera", -1, -14, {-1}, -4},
                                           SorterCase{"nearerOtherNearCamera", -1, -3, {-1}, -2},
                                           SorterCase{"fartherOtherFarCamera", 1, -14, {1}, 2},
                                           SorterCase{"fartherOtherNearCamera", 1, -3, {1}, 0},
                                           SorterCase{"twoOthers", 1, -14, {-1, 1}, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Presentation, TheSorterMovesItsSpritesByTenPerLayerAsTheCharacterPasses) {
  auto h = GameHarness::Returning();
  engine::GameObject* obj = At("Room")->CreateChild("Wardrobe");
  obj->transform.localPosition = {0, 0, 1};  // behind the character at depth 0
  auto* a = obj->AddComponent<engine::SpriteRenderer>();
  auto* b = obj->CreateChild("Door")->AddComponent<engine::SpriteRenderer>();
  // The orders are set before the first frame, because the sorter shifts whatever order the
  // sprites have. It moves them by the difference between layers and does not set absolute values.
  a->sortingOrder = 3;
  b->sortingOrder = 4;
  auto* sorter = obj->AddComponent<quillow::SpriteSorter>();
  h->Frames(1);  // starts at the base layer -1, then the character in front gives -2
  EXPECT_EQ(sorter->allSprite.size(), 2u);
  EXPECT_EQ(sorter->cLayer, -2);
  EXPECT_EQ(a->sortingOrder, 3 - 10);
  EXPECT_EQ(b->sortingOrder, 4 - 10);
  h->cont()->player->transform().localPosition.z = 2;  // now behind it
  h->Frames(1);
  EXPECT_EQ(sorter->cLayer, 2);
  // Going from layer -2 to 2 adds 4 * 10 to the current -7, which makes 33. Counted from the base
  // layer -1 it is 3 layers, hence 3 + 30.
  EXPECT_EQ(a->sortingOrder, 3 + 30);
  h->Frames(1);
  EXPECT_EQ(a->sortingOrder, 33);  // nothing changes while the layer holds
}

// ---------------------------------------------------------------------------------------
// Walking round obstacles

struct BypassCase {
  const char* name;
  glm::vec2 at, expected;
};

class Bypass : public ::testing::TestWithParam<BypassCase> {};

// The area spans -1 to 1 in x and -1 to 3 in depth, so its middle is (0, 1). A point inside goes
// to the closest side and then moves 0.1 along it, away from the middle. For example (-0.9, 0.5)
// is 0.1 from the left side, so x becomes -1; its depth is below 1, so it falls to 0.4.
TEST_P(Bypass, TheCharacterIsPutOnTheNearerSideAndSlidesAlongIt) {
  // Bypass needs just the two corners and the arguments, so the component can be tested without a
  // game object or a running game.
  quillow::PlayerBypass b;
  b.min = {-1, -1};
  b.max = {1, 3};
  const BypassCase& c = GetParam();
  const glm::vec2 r = b.Bypass(c.at, 0.1f);
  EXPECT_NEAR(r.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(r.y, c.expected.y, 1e-5f);
}

// The last two cases come back unchanged: a point on the edge counts as outside, so a character
// already pushed out is not moved again by the same area.
INSTANTIATE_TEST_SUITE_P(Presentation, Bypass,
                         ::testing::Values(BypassCase{"nearLeftSide", {-0.9f, 0.5f}, {-1, 0.4f}},
                                           BypassCase{"nearRightSideUpperHalf", {0.95f, 2}, {1, 2.1f}},
                                           BypassCase{"nearFrontSide", {0.2f, -0.9f}, {0.3f, -1}},
                                           BypassCase{"nearBackSideLeftHalf", {-0.5f, 2.95f}, {-0.6f, 3}},
                                           BypassCase{"slideStopsAtTheCorner", {-0.95f, -0.5f}, {-1, -0.6f}},
                                           BypassCase{"outside", {2, 0}, {2, 0}},
                                           BypassCase{"onTheEdge", {-1, 0}, {-1, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Presentation, TheBypassPushesOnlyAWalkingCharacterThatEnteredItsTrigger) {
  auto h = GameHarness::Returning();
  engine::GameObject* area = At("Room")->CreateChild("Stool");
  auto* bypass = area->AddComponent<quillow::PlayerBypass>();
  bypass->min = {-1, -1};
  bypass->max = {1, 1};
  quillow::Player* p = h->cont()->player;
  p->transform().localPosition = {0.9f, 0.97f, 0.2f};
  // The frame length matters later: the Update calls made by hand below slide the character by
  // this 0.1 s at one unit per second.
  h->Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(p->transform().position().x, 0.9f);  // not in the trigger
  // The stool has no collider, so the entry is reported by hand. The two conditions are then tried
  // one at a time: inside the trigger but standing (action 0), then walking (action 1).
  bypass->OnTriggerEnter(At("Player")->GetComponent<engine::Collider>());
  p->cAction = 0;
  bypass->Update();
  EXPECT_FLOAT_EQ(p->transform().position().x, 0.9f);  // standing
  p->cAction = 1;
  bypass->Update();
  EXPECT_FLOAT_EQ(p->transform().position().x, 1.0f);
  // The right side is nearest, 0.1 away, so x becomes 1. Depth 0.2 lies beyond the middle at 0, so
  // the slide adds 0.1 and gives 0.3.
  EXPECT_NEAR(p->transform().position().z, 0.3f, 1e-5f);
}

// ---------------------------------------------------------------------------------------
// The camera

struct CameraFixture : ::testing::Test {
  void SetUp() override {
    h = GameHarness::Returning();
    cc = CameraCont::use();
    ASSERT_NE(cc, nullptr);
    camera = &engine::Camera::main()->transform();
    // The resting line and the scene's angle are read before a test moves the camera; later checks
    // measure the return against these copies.
    start = cc->sc.startPos;
    sceneAngle = camera->localEulerAngles();
  }
  engine::InputState& input() { return h->engine().input(); }
  // Needs a frame between press and move so that the swipe has a starting point. The pointer is
  // still down afterwards; a test that wants the swipe to end must release it.
  void Drag(glm::vec2 from, glm::vec2 to, float dt = 0.05f) {
    input().MovePointer(from);
    input().PressPointer();
    h->Frames(1, dt);
    input().MovePointer(to);
    h->Frames(1, dt);
  }
  std::unique_ptr<GameHarness> h;
  CameraCont* cc = nullptr;
  engine::Transform* camera = nullptr;
  glm::vec3 start{0.0f}, sceneAngle{0.0f};  // the resting line and angle from the scene
};

TEST_F(CameraFixture, TheCameraStartsAtTheCharactersXOnItsRestingLine) {
  EXPECT_EQ(cc->sc.startPos, glm::vec3(0, start.y, start.z));
  EXPECT_NEAR(glm::distance(cc->sc.startRot, sceneAngle), 0, 1e-3f);
  EXPECT_FLOAT_EQ(camera->position().x, h->cont()->player->transform().position().x);
  EXPECT_TRUE(cc->scrollStat);
  EXPECT_FALSE(cc->vertical);
}

TEST_F(CameraFixture, ASwipePastTheEdgeOvershootsElasticallyAndSpringsBack) {
  // Landscape 1280x720: limits (-2, 2); a swipe is measured against 9/16 of 720 = 405 px.
  Drag({640, 360}, {640 - 405, 360});
  // A full 405 px swipe is worth 7 units, so the camera would go from 0 to 7. The 5 units past the
  // limit of 2 count for a tenth, which gives 2.5. After the release 0.05 s takes 0.25 off, and
  // the ten further frames are more than enough for the rest.
  EXPECT_NEAR(camera->position().x, 2 + (7 - 2) / 10.0f, 1e-4f);
  input().ReleasePointer();
  h->Frames(1, 0.05f);  // the shift falls 5 per second
  EXPECT_NEAR(camera->position().x, 2.25f, 1e-4f);
  h->Frames(10, 0.05f);
  EXPECT_NEAR(camera->position().x, 2.0f, 1e-4f);
  EXPECT_EQ(cc->sc.shift.x, 0.0f);
}

TEST_F(CameraFixture, ASwipeInsideTheLimitsMovesTheCameraAgainstTheFinger) {
  Drag({640, 360}, {640 + 81, 360});  // a fifth of 405 px to the right
  EXPECT_NEAR(camera->position().x, -7 / 5.0f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->position().z, start.z);
}

TEST_F(CameraFixture, PortraitScrollsTheWholeRangeAndLandscapeTwoUnitsLessAtEachEnd) {
  EXPECT_EQ(cc->GetCamLimit(), glm::vec2(-2, 2));
  EXPECT_FLOAT_EQ(cc->ClampPos(5), 2);
  // The screen size is changed in the running game. The camera notices the new orientation on the
  // next frame, so the limits are checked after it.
  h->engine().screenWidth = 720;
  h->engine().screenHeight = 1280;
  h->Frames(1);
  EXPECT_TRUE(cc->vertical);
  EXPECT_EQ(cc->GetCamLimit(), glm::vec2(-4, 4));
  EXPECT_FLOAT_EQ(cc->ClampPos(-5), -4);
}

TEST_F(CameraFixture, TheSecondRoomInLandscapeHasNoSwipeAndTheCameraKeepsItsStartX) {
  // Puts the camera off its start x first, so the 0 expected after entering the second room shows
  // a real return.
  camera->localPosition.x = 1.5f;
  h->cont()->cRoom = 1;
  h->Frames(1);
  EXPECT_FALSE(cc->scrollStat);
  EXPECT_FLOAT_EQ(camera->position().x, 0);
  Drag({640, 360}, {200, 360});
  EXPECT_FLOAT_EQ(camera->position().x, 0);
  h->engine().screenWidth = 720;
  h->engine().screenHeight = 1280;
  h->Frames(1);
  EXPECT_TRUE(cc->scrollStat);
}

TEST_F(CameraFixture, AnotherControlOwningTheSwipeResetsIt) {
  input().MovePointer({640, 360});
  input().PressPointer();
  h->Frames(1);
  EXPECT_TRUE(cc->sc.swipingX);
  // Taken away in the middle of a swipe. Without the reset, 540 px to the left would be worth 9.3
  // units and leave the camera past its right limit instead of at 0.
  cc->otherScroll = true;
  input().MovePointer({100, 360});
  h->Frames(1);
  EXPECT_FALSE(cc->sc.swipingX);
  EXPECT_FLOAT_EQ(camera->position().x, 0);
}

TEST_F(CameraFixture, ACameraOffItsRestingLineComesBackAtTenUnitsPerSecond) {
  camera->localPosition = {1, start.y, start.z + 1};
  h->Frames(1, 0.05f);
  EXPECT_NEAR(camera->position().z, start.z + 0.5f, 1e-4f);
  EXPECT_NEAR(camera->position().x, 1, 1e-4f);  // it keeps its place along the scroll
  // The first of these frames covers the remaining 0.5 unit; the second shows that the camera
  // stops on the line and does not overshoot.
  h->Frames(2, 0.05f);
  EXPECT_FLOAT_EQ(camera->position().z, start.z);
}

TEST_F(CameraFixture, ACustomViewHoldsTheCameraUntilItIsCleared) {
  cc->CustomPos({0, 1.5f, -10}, {0, 0, 0});
  h->Frames(12, 0.05f);
  EXPECT_TRUE(cc->customPos);
  EXPECT_NEAR(glm::distance(camera->position(), glm::vec3(0, 1.5f, -10)), 0, 1e-4f);
  Drag({640, 360}, {100, 360});  // no swipe scrolling in a custom view
  EXPECT_NEAR(camera->position().x, 0, 1e-4f);
  // Drag left the pointer down. It is released before the view is cleared, so that swipe scrolling
  // does not resume with a pressed pointer.
  input().ReleasePointer();
  h->cont()->player->transform().localPosition.x = 5;  // the character walked to the far side
  // A position of all zeros is not a view but the signal to clear the current one.
  cc->CustomPos({0, 0, 0}, {0, 0, 0});
  h->Frames(12, 0.05f);
  EXPECT_FALSE(cc->customPos);
  // Back on the resting line at the character's x, clamped to the limits, at the start angle.
  EXPECT_NEAR(glm::distance(camera->position(), glm::vec3(2, start.y, start.z)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(camera->localEulerAngles(), sceneAngle), 0, 1e-3f);
}

TEST_F(CameraFixture, ACustomTargetIsApproachedAtItsSpeed) {
  // Sets the target directly, without CustomPos, so the speed can be measured: 10 units per second
  // moves 0.5 in a frame of 0.05 s, and a speed of 2 adds another 0.1.
  cc->custom = {0, start.y, start.z + 1};
  h->Frames(1, 0.05f);
  EXPECT_NEAR(camera->position().z, start.z + 0.5f, 1e-4f);
  cc->customLerpSpeed = 2;
  h->Frames(1, 0.05f);
  EXPECT_NEAR(camera->position().z, start.z + 0.6f, 1e-4f);
}

TEST_F(CameraFixture, TheShopViewTurnsTheCameraToTheComputerAndBack) {
  quillow::GUIManager* gui = quillow::GUIManager::use();
  ASSERT_NE(gui, nullptr);
  // Switched on beforehand so that its being off afterwards shows that the shop view closed the
  // menu.
  gui->menu = true;
  cc->StartCoroutine(cc->Shop(1));
  h->Frames(1, 0.05f);
  EXPECT_TRUE(cc->smooth);
  h->Frames(12, 0.05f);
  EXPECT_FALSE(cc->smooth);
  EXPECT_TRUE(gui->shop);
  EXPECT_FALSE(gui->menu);
  // The argument of Shop counts from one, with 0 meaning the way back, so Shop(1) ends at the
  // first entry of shopRotation.
  EXPECT_NEAR(glm::distance(camera->position(), cc->shopRotation[0].pos), 0, 1e-4f);
  cc->StartCoroutine(cc->Shop(0));
  h->Frames(12, 0.05f);
  EXPECT_FALSE(gui->shop);
  EXPECT_NEAR(glm::distance(camera->position(), start), 0, 1e-4f);
}

TEST_F(CameraFixture, TheWindowViewSlidesWithTheCameraOnlyWhileItScrolls) {
  auto& material = *h->cont()->times[0].winMaterial;
  camera->localPosition.x = 1;
  h->Frames(1);
  // At x = 1 this is 4.75 / -35 + 0.15, about 0.014. In the second room in landscape, where the
  // camera does not scroll, the offset drops to exactly 0.
  EXPECT_NEAR(material.GetTextureOffset("_MainTex").x, (1 + 3.75f) / -35 + 0.15f, 1e-5f);
  h->cont()->cRoom = 1;
  h->Frames(2);
  EXPECT_EQ(material.GetTextureOffset("_MainTex").x, 0.0f);
}

// ---------------------------------------------------------------------------------------
// Swipe arithmetic

struct ScrollCase {
  const char* name;
  int width, height;
  float drag;  // pixels to the left
  bool shiftStat;
  float expected;
};

class SwipeScroll : public ::testing::TestWithParam<ScrollCase> {};

// Needs no started game: a controller made here reads the pointer and the screen size from the
// engine.
TEST_P(SwipeScroll, TravelPerPixelAndTheEdge) {
  const ScrollCase& c = GetParam();
  auto h = std::make_unique<GameHarness>();
  h->engine().screenWidth = c.width;
  h->engine().screenHeight = c.height;
  quillow::ScrollController sc;
  // The lower limit is far out of reach, so the upper limit of 1 is the one that can act.
  const glm::vec2 limit{-100, 1};
  h->engine().input().MovePointer({500, 300});
  h->engine().input().PressPointer();
  h->Frames(1);
  // This call, on the frame of the press, gives the swipe its starting point. Its result goes into
  // the second call as the current value, as it would from frame to frame.
  float v = sc.Scroll(0, 0, limit, 7, c.shiftStat);
  // A drag of 720 px ends at x = -220, outside the screen, and still counts in full.
  h->engine().input().MovePointer({500 - c.drag, 300});
  h->Frames(1);
  v = sc.Scroll(0, v, limit, 7, c.shiftStat);
  EXPECT_NEAR(v, c.expected, 1e-4f);
}

// The full travel of 7 units belongs to the smaller of the screen's width and 9/16 of its height.
// For 2560x1280 that is 720 px, so 72 px give 0.7; for 360x1280 the width of 360 is smaller, so 36
// px give the same 0.7. The full 720 px swipe asks for 7 and is held at 1, or at 1.6 with the
// elastic edge.
INSTANTIATE_TEST_SUITE_P(Presentation, SwipeScroll,
                         ::testing::Values(
                             // Wider than 9:16 of the height: as far per pixel as a 9:16 screen of that height.
                             ScrollCase{"wideLandscape", 2560, 1280, 72, false, 7 * 72 / 720.0f},
                             ScrollCase{"nineBySixteen", 720, 1280, 72, false, 7 * 72 / 720.0f},
                             ScrollCase{"narrowerThanNineBySixteen", 360, 1280, 36, false, 7 * 36 / 360.0f},
                             // Past the upper limit 1: held hard without the elastic edge, a tenth of the rest with it.
                             ScrollCase{"pastTheEdgeHard", 720, 1280, 720, false, 1},
                             ScrollCase{"pastTheEdgeElastic", 720, 1280, 720, true, 1 + (7 - 1) / 10.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

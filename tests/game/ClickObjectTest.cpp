/*
 * Drives the object menus of a running game, from the tap that opens them to the message an entry
 * sends. The fixture starts a fresh game for each test, and most tests put their own crate with a
 * small menu beside the character, while a few use the desk and the kitchen table of the room.
 * Input goes in either as a direct call, as a press on a recorded button, or as pointer and key
 * events that the next frame picks up. Results are read from the menu's state, the buttons drawn
 * in the last frames, the player's pose and the numbers the crate's Inbox collected. Frames have
 * to run between an input and its check, since fades, walks and newly opened lists need them.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/controller/GameFlags.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/ui/ClickInfo.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using nlohmann::json;
using quillow::ClickObject;

// Hears the messages the test menus send.
struct Inbox : engine::Component {
  // The messageNum of each Ping in order of arrival, so a comparison with the whole vector also
  // catches a message sent twice.
  std::vector<int> got;
  void Awake() override {
    OnMessage("Ping", [this](const engine::MessageArg& a) { got.push_back(a.AsInt()); });
  }
};

// Counts the room's taps that reach it.
struct TapCounter : engine::Component {
  // Compared as a running total: a test notes one tap that must arrive, and later expects the
  // number not to have grown.
  int taps = 0;
  void Awake() override {
    OnMessage("Click", [this](const engine::MessageArg&) { ++taps; });
  }
};

// gtest builds a new fixture for each TEST_F, so poses, settings and crates changed by one test do
// not reach the next.
class ClickObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h = GameHarness::Returning();
    // A fatal assertion in SetUp keeps the test body from running, so the bodies use player
    // without checking it again.
    ASSERT_EQ(h->activeScene(), "Main");
    player = h->cont()->player;
    ASSERT_NE(player, nullptr);
    h->Frames(30);  // the start's panel and walks settle
  }

  // A clickable crate beside the character with a menu of its own.
  ClickObject* AddCrate(json fields, glm::vec3 offset = {1, 0, 0}) {
    // Every crate carries the same name, and the menu entries address their messages to "Crate".
    // Tests that loop therefore destroy the old crate before they add the next.
    engine::GameObject* crate = h->engine().scenes().activeScene()->CreateObject("Crate");
    // Inactive until the components are added and configured, so that the crate enters the game
    // with its fields already set.
    crate->SetActive(false);
    crate->tag = "Click";
    crate->transform.localPosition = player->transform().position() + offset;
    // inbox follows the latest crate. After a second AddCrate the first crate's messages can no
    // longer be read through it.
    inbox = crate->AddComponent<Inbox>();
    auto* co = crate->AddComponent<ClickObject>();
    // Without a walk the menu can open where the character stands, so the tests need not wait for
    // an arrival. A test may still pass its own value.
    if (!fields.contains("go")) fields["go"] = false;
    co->Configure(fields);
    crate->SetActive(true);
    h->Frames(1);
    return co;
  }

  // Opens a crate's menu and waits until it has faded in.
  void Open(ClickObject* co) {
    // Calls the component directly, with no pointer or ray involved, so it works even when
    // something stands between the camera and the crate.
    co->Click(co->transform().position());
    h->Frames(15);
    ASSERT_TRUE(co->menu);
    // The exact comparison holds because the fade ends at 1 and stays there. A failed ASSERT
    // leaves only this helper; the calling test runs on.
    ASSERT_EQ(co->colorA, 1.0f);
  }

  // Keeps the order of the gui's list, which the tests use to tell equal labels apart: with two
  // arrows showing, the outer list's comes first.
  std::vector<const engine::RecordedCall*> ButtonsLabelled(const std::string& label) {
    std::vector<const engine::RecordedCall*> out;
    for (auto* b : h->gui().Buttons())
      if (b->text == label) out.push_back(b);
    return out;
  }

  // Presses the centre of one particular button. Pressing by label would not do for arrows, as
  // several lists can show the same one.
  void PressCall(const engine::RecordedCall* b) {
    ASSERT_TRUE(h->gui().PressAt({b->rect.x + b->rect.width / 2, b->rect.y + b->rect.height / 2}));
    h->Frames(1);
  }

  // A real tap at the screen point of a world point: down and up in one frame.
  void TapAt(glm::vec3 world) {
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // Uses the main camera's present view, so the same world point gives another screen point once
    // the camera has moved.
    glm::vec3 s = cam->WorldToScreenPoint(world);
    auto& in = h->engine().input();
    in.MovePointer({s.x, s.y});
    in.PressPointer();
    in.ReleasePointer();
    h->Frames(1);
  }

  // Three levels with a different number at each end, so the Inbox tells which entry was chosen:
  // Shelf > Books > Read sends 3, Shelf > Dust sends 4 and Kick sends 5. Shelf and Books send
  // nothing and only lead to lists.
  static json CrateMenu() {
    return json::parse(R"([
      {"name": "Shelf", "nextSelect": 1, "disableAction": false, "actions": [
        {"name": "Books", "nextSelect": 2, "disableAction": false, "actions": [
          {"name": "Read", "controller": "Crate", "message": "Ping", "messageNum": 3, "disableAction": false}]},
        {"name": "Dust", "controller": "Crate", "message": "Ping", "messageNum": 4, "disableAction": false}]},
      {"name": "Kick", "controller": "Crate", "message": "Ping", "messageNum": 5, "disableAction": false}
    ])");
  }

  // Owns the whole game. player and inbox below only point into it and are of no use once it is
  // gone.
  std::unique_ptr<GameHarness> h;
  quillow::Player* player = nullptr;
  Inbox* inbox = nullptr;
};

// Pose 2 is sitting at the computer. The test takes the same tap twice, once from outside that
// pose and once from within it, and tells the two apart by whether a walk was ordered.
TEST_F(ClickObjectTest, TheDeskWalksTheCharacterToItsPoseThenOpensAndATapInThePoseOpensAtOnce) {
  engine::GameObject* pc = engine::GameObject::FindByPath("Room/Desk/PC");
  ASSERT_NE(pc, nullptr);
  ClickObject* desk = pc->GetComponent<ClickObject>();
  ASSERT_NE(desk, nullptr);
  // The right front edge of the desk, which the seated character does not cover.
  glm::vec3 top = pc->transform.position() + glm::vec3(0.7f, 1.0f, -0.5f);
  // What a tap at top would hit: the point is projected to the screen and a ray is sent back
  // through it. Checked before each tap, so that a figure in the way is reported as such and not
  // as a menu that failed to open.
  auto seen = [&] {
    engine::Camera* cam = engine::Camera::main();
    engine::RaycastHit hit;
    return engine::Physics::Raycast(cam->ScreenPointToRay(glm::vec2(cam->WorldToScreenPoint(top))), hit)
               ? hit.gameObject
               : nullptr;
  };
  ASSERT_EQ(seen(), pc) << "nothing stands between the camera and the computer";

  // Standing free: the tap sends the character to the desk; the menu waits for the arrival.
  ASSERT_NE(player->cAction, 2);
  TapAt(top);
  h->Frames(1);
  EXPECT_FALSE(desk->menu);
  EXPECT_EQ(player->cAction, 1) << "walking";
  // Four seconds in steps of 0.05 s, 80 frames, to cover the walk and sitting down.
  h->Run(4.0, 0.05f);
  ASSERT_EQ(player->cAction, 2);
  EXPECT_TRUE(desk->menu);
  EXPECT_TRUE(h->gui().HasText("Computer:"));

  // Closed again, a tap while sitting opens the menu in the same frame, with no walk.
  desk->StartGUIStat(false, true);
  // Closing takes time as well: tMenu is the state asked for, while menu stays true until the fade
  // is over.
  h->Frames(20);
  ASSERT_FALSE(desk->menu);
  // The number rises with ordered walks, so an equal value before and after the tap shows that
  // none was added.
  int walks = quillow::gameFlags.clickNum;
  ASSERT_EQ(seen(), pc);
  TapAt(top);
  EXPECT_TRUE(desk->menu);
  EXPECT_TRUE(desk->tMenu);
  EXPECT_EQ(player->cAction, 2);
  // A zero target stands for no destination.
  EXPECT_EQ(player->target, glm::vec3(0.0f));
  EXPECT_EQ(quillow::gameFlags.clickNum, walks) << "no walk was ordered";
}

TEST_F(ClickObjectTest, TheDeskEntriesStartTheComputerActivities) {
  ClickObject* desk = engine::GameObject::FindByPath("Room/Desk/PC")->GetComponent<ClickObject>();
  // Puts the character into the computer pose without a tap. The entries are then run through
  // Action directly, so no menu has to be open.
  player->StartAction(2);
  h->Run(4.0, 0.05f);
  ASSERT_EQ(player->cAction, 2);
  struct Case {
    // Indices into the desk's top list and into that group's own list, with the value cAction2
    // should take afterwards.
    int group, entry, activity;
  };
  // Case{1, 0, 8} opens the second group, runs its first entry and expects activity 8. The cases
  // move between groups, so each also shows that another group can replace the one left open.
  for (Case c : {Case{1, 1, 1}, Case{0, 1, 2}, Case{1, 0, 8}}) {
    SCOPED_TRACE(c.activity);
    auto& g = desk->actions[size_t(c.group)];
    desk->Action(g, c.group);
    ASSERT_EQ(desk->cca, c.group) << "the group opens its list";
    desk->Action(g.actions[size_t(c.entry)], c.entry);
    h->Frames(2);
    EXPECT_EQ(player->cAction2, c.activity);
  }
}

// The crate stands 1 unit from the character, so a limit of 3 lets the menu open. Moving 10 units
// off closes it and 1.5 does not; 0 means no limit, even at 50, and -1 refuses the click itself.
TEST_F(ClickObjectTest, WalkingAwayPastMaxDistClosesTheMenuAndNegativeNeverOpens) {
  struct Case {
    float maxDist, away;
    bool opens, staysOpen;
  };
  for (Case c :
       {Case{3, 10, true, false}, Case{3, 1.5f, true, true}, Case{0, 50, true, true}, Case{-1, 0, false, false}}) {
    SCOPED_TRACE(testing::Message() << "maxDist " << c.maxDist << " away " << c.away);
    ClickObject* co = AddCrate({{"maxDist", c.maxDist}, {"actions", CrateMenu()}});
    co->Click(co->transform().position());
    h->Frames(10);
    EXPECT_EQ(co->menu, c.opens);
    if (c.opens) {
      // Kept and put back after the check, because AddCrate places the next crate relative to the
      // player.
      glm::vec3 p = player->transform().position();
      player->transform().SetPosition(co->transform().position() + glm::vec3(c.away, 0, 0));
      h->Frames(20);
      EXPECT_EQ(co->menu, c.staysOpen);
      player->transform().SetPosition(p);
    }
    engine::GameObject::Destroy(co->gameObject());
    h->Frames(1);
  }
}

TEST_F(ClickObjectTest, ADisabledPlainEntryIsGreyButStillSendsItsMessage) {
  ClickObject* co = AddCrate({{"actions", json::parse(R"([
      {"name": "Locked", "enabled": false, "controller": "Crate", "message": "Ping", "messageNum": 7, "disableAction": false},
      {"name": "Closed list", "enabled": false, "nextSelect": 1, "disableAction": false, "actions": [{"name": "x"}]},
      {"name": "Working", "num": 1, "disableAction": false},
      {"name": "Plain", "disableAction": false}
    ])")}});
  // Makes activity 1 the running one, which the entry with "num": 1 has to show by its colour.
  player->cAction2 = 1;
  Open(co);
  const auto* locked = h->gui().Find("Locked");
  const auto* list = h->gui().Find("Closed list");
  const auto* working = h->gui().Find("Working");
  const auto* plain = h->gui().Find("Plain");
  ASSERT_TRUE(locked && list && working && plain);
  // Colours are compared with the plain entry of the same frame and not with fixed values, so the
  // menu's palette may change without breaking this.
  EXPECT_LT(locked->color.r, plain->color.r * 0.8f) << "disabled and plain: grey";
  EXPECT_EQ(list->color.r, plain->color.r) << "a disabled entry with a list keeps its colour";
  EXPECT_GT(working->color.g, working->color.r * 5) << "the running activity is green";

  ASSERT_TRUE(h->gui().Press("Locked"));
  h->Frames(1);
  EXPECT_EQ(inbox->got, std::vector<int>{7});
  // The wish to close is there one frame after the press; menu itself is only checked once the
  // fade has had its 20 frames.
  EXPECT_FALSE(co->tMenu) << "a plain entry closes the menu";
  h->Frames(20);
  EXPECT_FALSE(co->menu);
}

TEST_F(ClickObjectTest, ThreeLevelsOpenWithTheArrowButtonsOnTheSideOfThePose) {
  for (float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    // The sign of the current pose's coofGShift picks the side: positive puts the lists to the
    // right with ">" buttons, negative to the left with "<".
    player->playerSettings[size_t(player->cAction)].coofGShift = side;
    const std::string arrow = side > 0 ? ">" : "<";
    ClickObject* co = AddCrate({{"actions", CrateMenu()}});
    Open(co);
    auto first = ButtonsLabelled(arrow);
    ASSERT_EQ(first.size(), 1u) << "only the shelf opens a list";
    EXPECT_TRUE(ButtonsLabelled(side > 0 ? "<" : ">").empty());
    PressCall(first[0]);
    EXPECT_EQ(co->cca, 0);
    // -1 stands for no list open. cca is the entry opened in the first list, cca2 the one opened
    // in the second.
    EXPECT_EQ(co->cca2, -1);
    EXPECT_TRUE(co->tMenu) << "opening a list keeps the menu";
    // The press only sets the open entry; one more frame lets the new list's buttons be recorded.
    h->Frames(1);
    auto second = ButtonsLabelled(arrow);
    ASSERT_EQ(second.size(), 2u);
    // One list is 2 * guiX wide, so the arrows lie that far apart, and multiplying by side makes
    // the expected distance negative when the lists open to the left.
    EXPECT_NEAR(second[1]->rect.x - second[0]->rect.x, 2 * quillow::GUIManager::guiX * side, 1.0f)
        << "the second list opens beside the first, on the pose's side";
    // second[0] is still the arrow of Shelf, second[1] that of Books, whose list is the third
    // level.
    PressCall(second[1]);
    EXPECT_EQ(co->cca2, 0);
    h->Frames(1);
    ASSERT_TRUE(h->gui().HasButton("Read"));
    ASSERT_TRUE(h->gui().Press("Read"));
    h->Frames(1);
    EXPECT_EQ(inbox->got, std::vector<int>{3});
    EXPECT_FALSE(co->tMenu);
    // Removed before the other side is tried, so that the new crate's buttons are the only ones
    // found.
    engine::GameObject::Destroy(co->gameObject());
    h->Frames(20);
  }
}

TEST_F(ClickObjectTest, TheMainButtonOfAListEntryOpensItUnlessItKeepsTheMenu) {
  json menu = CrateMenu();
  // Gives the list entry a message of its own, with a number not used elsewhere in the menu.
  menu[0]["controller"] = "Crate";
  menu[0]["message"] = "Ping";
  menu[0]["messageNum"] = 1;
  ClickObject* co = AddCrate({{"actions", menu}});
  Open(co);
  ASSERT_TRUE(h->gui().Press("Shelf"));
  h->Frames(1);
  EXPECT_EQ(co->cca, 0);
  EXPECT_TRUE(co->tMenu);
  EXPECT_EQ(inbox->got, std::vector<int>{1}) << "the entry's message goes as well";

  co->actions[0].notCloseAfterClick = true;
  // Closes the list by hand, so that a press which opened it again would show as cca 0.
  co->cca = -1;
  h->Frames(1);
  ASSERT_TRUE(h->gui().Press("Shelf"));
  h->Frames(1);
  EXPECT_EQ(co->cca, -1) << "notCloseAfterClick: neither closes nor opens the list";
  EXPECT_TRUE(co->tMenu);
}

TEST_F(ClickObjectTest, ASecondTapTogglesAMenuWithoutWalkAndTappingAnotherClosesTheFirst) {
  ClickObject* a = AddCrate({{"actions", CrateMenu()}});
  Open(a);
  // The same call that opened the menu, now made while it is open.
  a->Click(a->transform().position());
  h->Frames(20);
  EXPECT_FALSE(a->menu) << "the second tap closed it";

  Open(a);
  // On the other side of the character. 20 frames are enough for the first menu to fade out and
  // the second to appear.
  ClickObject* b = AddCrate({{"actions", CrateMenu()}}, {-1, 0, 0});
  b->Click(b->transform().position());
  h->Frames(20);
  EXPECT_FALSE(a->menu);
  EXPECT_TRUE(b->menu);
}

TEST_F(ClickObjectTest, AnEntryWithHelpShowsItFromTheQuestionMark) {
  // Texts of the desk's menu: "Learning" with its help.
  json menu = json::parse(R"([{"nameNum": 3505, "aboutNum": 3509, "disableAction": false}])");
  ClickObject* co = AddCrate({{"actions", menu}});
  Open(co);
  ASSERT_EQ(ButtonsLabelled("?").size(), 1u);
  // Found by its label and pressed by position; the help text then gets 15 frames to appear.
  PressCall(ButtonsLabelled("?")[0]);
  h->Frames(15);
  EXPECT_TRUE(h->gui().HasText("Learning makes every coin at work come sooner."));
  EXPECT_TRUE(co->tMenu) << "the help leaves the menu open";
}

TEST_F(ClickObjectTest, IgnoredPoseAndDisabledComponentTakeNoTaps) {
  ClickObject* co = AddCrate({{"actions", CrateMenu()}, {"ignoreActionNum", 3}});
  int pose = player->cAction;
  // Only the number is changed, with no StartAction, so the character does not really move to the
  // bed and the old pose can simply be written back.
  player->cAction = 3;  // in bed
  co->Click(co->transform().position());
  h->Frames(5);
  EXPECT_FALSE(co->menu);
  player->cAction = pose;
  co->SetEnabled(false);
  co->Click(co->transform().position());
  h->Frames(5);
  EXPECT_FALSE(co->menu);
  // The last click has to succeed: it shows that the pose and the disabled component were what
  // held the menu back before.
  co->SetEnabled(true);
  co->Click(co->transform().position());
  h->Frames(5);
  EXPECT_TRUE(co->menu);
}

TEST_F(ClickObjectTest, ALongListScrollsByDraggingInsideItAndHoldsTheRoomStill) {
  json menu = json::array();
  // No controller or message is given, as only the rows' positions matter here.
  for (int i = 0; i < 10; ++i) menu.push_back({{"name", "Item " + std::to_string(i)}, {"disableAction", false}});
  ClickObject* co = AddCrate({{"actions", menu}});
  Open(co);
  EXPECT_TRUE(h->gui().HasButton("Item 5"));
  EXPECT_FALSE(h->gui().HasButton("Item 9")) << "only listYSize rows show";
  const auto* row = h->gui().Find("Item 3");
  ASSERT_NE(row, nullptr);
  auto& in = h->engine().input();
  // Starts on the row itself, since the drag must begin inside the list to scroll it.
  glm::vec2 p{row->rect.x + row->rect.width / 2, row->rect.y};
  in.MovePointer(p);
  in.PressPointer();
  h->Frames(1);
  // Ten steps of 20 pixels, 200 in all, with a frame after each so that the list sees a movement
  // and not one jump. The y axis points down, so subtracting moves the pointer up.
  for (int i = 1; i <= 10; ++i) {
    in.MovePointer(p - glm::vec2(0, 20.0f * float(i)));
    h->Frames(1);
  }
  EXPECT_TRUE(quillow::gameFlags.cameraScrollLock) << "the room camera leaves the drag to the list";
  EXPECT_GT(co->scrollController->value, 0.5f);
  in.ReleasePointer();
  h->Frames(2);
  // The lock must go with the release, or the room could no longer be scrolled afterwards.
  EXPECT_FALSE(quillow::gameFlags.cameraScrollLock);
  h->Frames(1);
  EXPECT_TRUE(h->gui().HasButton("Item 9")) << "a finger moving up brought the last rows in";
  EXPECT_FALSE(h->gui().HasButton("Item 0"));
}

TEST_F(ClickObjectTest, AnInfoObjectShowsItsTextUnlessTheMenusAreBlocked) {
  engine::GameObject* poster = h->engine().scenes().activeScene()->CreateObject("Poster");
  poster->SetActive(false);
  auto* info = poster->AddComponent<quillow::ClickInfo>();
  info->Configure({{"title", "A poster"}, {"textNum", 3509}});
  poster->SetActive(true);
  quillow::GUIManager* gm = quillow::GUIManager::use();
  // The blocked case comes first, while the text is still empty; the other way round an old title
  // would hide whether the block works.
  gm->blockButton = true;
  poster->SendMessage("Click", engine::PointArg({0, 0, 0}));
  EXPECT_TRUE(gm->helpText[0].empty());
  gm->blockButton = false;
  // SendMessage takes effect within the call, so the texts are checked without a frame in between.
  // The title goes to slot 0 and the body to slot 1.
  poster->SendMessage("Click", engine::PointArg({0, 0, 0}));
  EXPECT_EQ(gm->helpText[0], "A poster");
  EXPECT_EQ(gm->helpText[1], "Learning makes every coin at work come sooner.");
}

TEST_F(ClickObjectTest, APressOnAMenuEntryIsNotAlsoATapOnTheRoomBehindIt) {
  // A clickable wall between the camera and the room takes every tap that reaches the room.
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  engine::GameObject* wall = h->engine().scenes().activeScene()->CreateObject("Wall");
  wall->SetActive(false);
  wall->tag = "Click";
  wall->transform.localPosition = (cam->transform().position() + player->transform().position()) * 0.5f;
  // Far wider than the view needs, and placed half way between camera and player, so a ray into
  // the room meets it before the furniture.
  wall->AddComponent<engine::BoxCollider>()->size = {60, 60, 0.1f};
  auto* counter = wall->AddComponent<TapCounter>();
  wall->SetActive(true);
  h->Frames(1);
  const glm::vec2 bare{engine::Screen::width() * 0.15f, engine::Screen::height() * 0.85f};
  auto& in = h->engine().input();
  in.MovePointer(bare);
  in.PressPointer();
  in.ReleasePointer();
  h->Frames(1);
  // The control for the rest of the test: a count that stays at 1 only means something if the wall
  // can be tapped at all.
  ASSERT_EQ(counter->taps, 1) << "a tap on the bare room reaches the wall";

  ClickObject* co = AddCrate({{"actions", CrateMenu()}});
  Open(co);
  auto kick = ButtonsLabelled("Kick");
  ASSERT_EQ(kick.size(), 1u);
  PressCall(kick[0]);
  EXPECT_EQ(inbox->got, std::vector<int>{5}) << "the entry was chosen";
  EXPECT_EQ(counter->taps, 1) << "and the room behind the menu was not tapped";
  // Nor inside the menu's window beside its buttons.
  h->Frames(20);
  Open(co);
  const auto* title = h->gui().Find("Crate:");
  // A point just inside the corner of the title, which belongs to the window but is no button.
  const glm::vec2 inWindow =
      title ? glm::vec2{title->rect.x + 2, title->rect.y + 2} : glm::vec2{kick[0]->rect.x - 1, kick[0]->rect.y};
  in.MovePointer(inWindow);
  in.PressPointer();
  in.ReleasePointer();
  h->Frames(1);
  EXPECT_EQ(counter->taps, 1);
}

TEST_F(ClickObjectTest, ListsBesideTheMenuStayInsideTheWindow) {
  // The crate stands far right, its lists would open further right off the window.
  player->playerSettings[size_t(player->cAction)].coofGShift = 1;
  ClickObject* co = AddCrate({{"actions", CrateMenu()}});
  const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
  const float g = quillow::GUIManager::guiX;
  // The menu is first anchored at the crate without any offset, so that it opens normally before
  // the anchor is moved.
  co->customGUIPosition = co->transform().position();
  co->localGuiCurrect = {0, 0};
  Open(co);
  // Pushes the anchor to the right edge by moving the object's point far right and low.
  co->customGUIPosition = co->transform().position() + glm::vec3(40, -30, 0);
  // Opens both lists through Action, as the arrows may lie outside the window at this moment.
  co->Action(co->actions[0], 0);
  co->Action(co->actions[0].actions[0], 0);
  h->Frames(2);
  ASSERT_EQ(co->cca, 0);
  ASSERT_EQ(co->cca2, 0);
  for (const char* label : {"Shelf", "Books", "Read"}) {
    const auto* b = h->gui().Find(label);
    ASSERT_NE(b, nullptr) << label;
    EXPECT_GE(b->rect.x, 0) << label;
    // Half a pixel is allowed for rounding of the scaled positions.
    EXPECT_LE(b->rect.x + b->rect.width, W + 0.5f) << label;
    EXPECT_GE(b->rect.y, 0) << label;
    EXPECT_LE(b->rect.y + b->rect.height, H + 0.5f) << label;
  }
  EXPECT_LT(h->gui().Find("Books")->rect.x, h->gui().Find("Shelf")->rect.x) << "the lists open to the left instead";
  EXPECT_LT(h->gui().Find("Read")->rect.x, h->gui().Find("Books")->rect.x);
  EXPECT_NEAR(h->gui().Find("Shelf")->rect.x - h->gui().Find("Books")->rect.x, 2 * g, 1.0f);
}

TEST_F(ClickObjectTest, ALongListScrollsByTheWheelAndByItsArrows) {
  json menu = json::array();
  for (int i = 0; i < 10; ++i) menu.push_back({{"name", "Item " + std::to_string(i)}, {"disableAction", false}});
  ClickObject* co = AddCrate({{"actions", menu}});
  Open(co);
  const auto* row = h->gui().Find("Item 2");
  ASSERT_NE(row, nullptr);
  auto& in = h->engine().input();
  // Five pixels into the row, because the wheel only scrolls while the pointer is over the list.
  in.MovePointer({row->rect.x + 5, row->rect.y + 5});
  in.TurnWheel(-2);  // towards the user: down the list
  h->Frames(1);
  EXPECT_FLOAT_EQ(co->scrollController->value, 2);
  // From 2 this would lead to 12. The value is held at 4, the ten entries less the six rows in
  // view.
  in.TurnWheel(-10);
  h->Frames(1);
  EXPECT_FLOAT_EQ(co->scrollController->value, 4) << "no further than the last row";
  EXPECT_FALSE(h->gui().Find("gui/arrow-down")) << "no arrow down at the end";
  ASSERT_TRUE(h->gui().Press("gui/arrow-up"));
  // Two frames: one to scroll back to 3 and one to draw the arrow down again, which was gone at
  // the end of the list and is pressed next.
  h->Frames(2);
  EXPECT_FLOAT_EQ(co->scrollController->value, 3);
  ASSERT_TRUE(h->gui().Press("gui/arrow-down"));
  h->Frames(1);
  EXPECT_FLOAT_EQ(co->scrollController->value, 4);
  // The wheel away from the list leaves it.
  in.MovePointer({1, 1});
  // Would bring the value from 4 to 1 if the list still listened.
  in.TurnWheel(3);
  h->Frames(1);
  EXPECT_FLOAT_EQ(co->scrollController->value, 4);
}

TEST_F(ClickObjectTest, TheKitchenTableOpensItsMenuAtTheTableAndEatIsNotATapOnTheBed) {
  engine::GameObject* table = engine::GameObject::FindByPath("Room/FoodPlace");
  engine::GameObject* bed = engine::GameObject::FindByPath("Room/Bed");
  // The bed is not used further, but without it in the room the check that the character did not
  // go there would prove nothing.
  ASSERT_TRUE(table && bed);
  ClickObject* menu = table->GetComponent<ClickObject>();
  ASSERT_NE(menu, nullptr);
  engine::Camera* cam = engine::Camera::main();
  // Taken before the tap, from the same view the tap uses, to compare with the place where the
  // menu appears.
  const glm::vec3 at = cam->WorldToScreenPoint(table->transform.position());
  TapAt(table->transform.position());
  h->Frames(15);
  ASSERT_TRUE(menu->menu);
  const std::string eat = quillow::Localization::GetText(3306);
  auto entry = ButtonsLabelled(eat);
  ASSERT_EQ(entry.size(), 1u);
  const float g = quillow::GUIManager::guiX;
  EXPECT_LT(std::abs(entry[0]->rect.x + entry[0]->rect.width / 2 - at.x), 0.5f * g)
      << "the menu opens at the table, not beside the character";
  // Read after the menu has opened, so only a walk caused by pressing the entry would count.
  const int walks = quillow::gameFlags.clickNum;
  PressCall(entry[0]);
  h->Frames(5);
  EXPECT_EQ(quillow::gameFlags.clickNum, walks) << "no walk was ordered";
  EXPECT_NE(player->cAction, 3) << "the character did not go to bed";
  EXPECT_EQ(player->target, glm::vec3(0.0f));
}

TEST_F(ClickObjectTest, TheArrowKeysWalkTheListsAndEnterChooses) {
  // Lists open to the right, which makes Right the key that opens and Left the one that closes.
  player->playerSettings[size_t(player->cAction)].coofGShift = 1;
  ClickObject* co = AddCrate({{"actions", CrateMenu()}});
  Open(co);
  auto& in = h->engine().input();
  // One frame per key, so that each press is handled on its own before the next arrives.
  auto key = [&](engine::Key k) {
    in.PressKey(k);
    h->Frames(1);
  };
  key(engine::Key::Down);  // Shelf
  key(engine::Key::Right);
  EXPECT_EQ(co->cca, 0) << "the arrow towards the lists' side opens the picked entry's list";
  h->Frames(1);
  key(engine::Key::Down);  // Books
  key(engine::Key::Left);
  EXPECT_EQ(co->cca, -1) << "the other arrow closes the list";
  key(engine::Key::Down);  // Shelf again: a closed list forgets its pick
  key(engine::Key::Right);
  h->Frames(1);
  // Dust stands at the end of the inner list, so with no pick Up wraps to it; Enter must then send
  // 4. A pick left over from Books would have led elsewhere.
  key(engine::Key::Up);  // nothing picked in the new list: its last entry, Dust
  EXPECT_TRUE(inbox->got.empty()) << "picking chooses nothing";
  key(engine::Key::Enter);
  EXPECT_EQ(inbox->got, std::vector<int>{4});
  EXPECT_FALSE(co->tMenu) << "a plain entry closes the menu, as when pressed";
}

}  // namespace

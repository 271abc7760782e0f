// The reminders while the game is closed: what the game hands to the notification service
// from a set save (needs, pets, fish, plant, orders, speed-up, learning, a knock, a frozen
// game), when it hands them over, their cancelling at the room start and the menu's switches.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "game/controller/Cont.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/device/PushController.h"
#include "game/economy/PC.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"
#include "game/online/PlatformServices.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::Cont;
using quillow::GameData;
using quillow::Push;
using quillow::PushController;
using quillow::PushSendType;
using quillow::PushType;

}  // namespace

namespace quillow {
void PrintTo(const Push& p, std::ostream* os) { *os << "{" << p.Time << ", \"" << p.Text << "\"}"; }
}  // namespace quillow

namespace {

using quillow::T;

// A notification service that keeps what it is given and answers as the test sets it.
class RecordingPushService : public quillow::IPushService,
                             public quillow::IPushServiceLocal,
                             public quillow::IPushServiceWithTelegram {
 public:
  bool Stat() const override { return local || telegram; }
  PushType Type() const override { return type; }
  PushSendType SendType() const override { return sendType; }
  void SetPushes(const std::vector<Push>& pushList) override { lists.push_back(pushList); }
  void ClearPush() override { ++clears; }
  engine::Routine RequestAuthorization(std::function<void(bool)> onGranted) override {
    ++asked;
    while (!answer) co_await engine::NextFrame();
    onGranted(*answer);
  }
  void SetLocalPushEnabled(bool enabled) override { local = enabled; }
  bool IsLocalPushEnabled() const override { return local; }
  void SetTelegramPushEnabled(bool enabled, std::function<void()> onSet) override {
    telegram = enabled;
    onSet();
  }
  bool HasTelegramPushEnabled() const override { return telegram; }
  bool IsTelegramPushAvailable() const override { return telegramAvailable; }

  bool local = true, telegram = false, telegramAvailable = false;
  PushType type = PushType::AfterExit;
  PushSendType sendType = PushSendType::NonReplaceble;
  std::optional<bool> answer;
  std::vector<std::vector<Push>> lists;
  int clears = 0, asked = 0;
};

// A returning player's room with the recording service in place from the start.
struct Room {
  explicit Room(std::function<void(RecordingPushService&)> setUp = nullptr) {
    h = std::make_unique<GameHarness>();
    h->Store("pl", R"({"money":100,"states":[1000.0,1000.0,1000.0]})");
    auto s = std::make_unique<RecordingPushService>();
    service = s.get();
    if (setUp) setUp(*service);
    quillow::PlatformServices::SetPushService(std::move(s));
    h->StartGame();
    h->Frames(40);
    c = h->cont();
    push = PushController::use();
  }
  // Only need 0 falls, one unit a second: the character has `left` seconds.
  void CharacterHas(double left) {
    GameData& d = c->data;
    d.states = {left, 500.0, 500.0};
    for (size_t i = 0; i < c->player->states.size(); ++i) c->player->states[i].coof = i == 0 ? 1.0f : 0.0f;
  }
  // The list handed over by one SetPushes from now on.
  std::vector<Push> Pushes() {
    service->lists.clear();
    push->send = false;
    push->SetPushes();
    return service->lists.size() == 1 ? service->lists[0] : std::vector<Push>{};
  }

  std::unique_ptr<GameHarness> h;
  RecordingPushService* service = nullptr;
  Cont* c = nullptr;
  PushController* push = nullptr;
};

std::string Left(int seconds) {
  return quillow::FormatText(T(218), {quillow::Localization::use()->TextTimer(float(seconds), false)});
}

TEST(Reminders, ACharacterWithThreeHoursLeftIsRemindedAtTheMarksAndWhenItRunsOut) {
  Room room;
  room.CharacterHas(10800);
  const std::vector<Push> expected = {
      {10680, Left(120) + " " + T(414)},
      {9900, Left(900) + " " + T(414)},
      {7200, Left(3600) + " " + T(414)},
      {3600, Left(7200) + " " + T(414)},
      {10800, T(101)},
      {1209600, T(909)},
  };
  EXPECT_EQ(room.Pushes(), expected);
  EXPECT_EQ(Left(120), "2 minutes left");
}

// The other-stat line of a pet, the fish or the plant at a mark.
std::string Stat(int nameText, int seconds) { return T(nameText) + " " + Cont::ToLower(Left(seconds)); }

TEST(Reminders, ASaveWithPetsFishPlantOrdersSpeedUpAndLearningGivesEachItsMoments) {
  Room room;
  Cont* c = room.c;
  GameData& d = c->data;
  room.CharacterHas(5000);
  // The cat is being played with, so it eats twice as fast; the dog is not.
  d.a->at(0).s = true;
  d.a->at(1).s = true;
  d.aTimes = {4000.0, 1000.0, 0.0, 0.0};
  c->player->animal = 1;
  // The aquarium and the plant are owned and in use; the fish last as their smallest reserve.
  for (size_t group : {4u, 12u}) {
    d.shop->at(group).items->at(0).s = true;
    d.shop->at(group).cUse = 0;
  }
  d.aquaData = {3000.0, 2000.0};
  d.plantData = {1000.0, 5.0};
  // Food and a shop item on their way; another item arrives only after the character is gone.
  d.cEat = 0;
  d.eat = quillow::Item{false, true, 600};
  d.shop->at(1).items->at(2) = quillow::Item{false, true, 1500};
  d.shop->at(2).items->at(0) = quillow::Item{false, true, 6000};
  d.speedTime = 300;
  d.action = 8;
  d.wl = quillow::WorkLearning{0, 100};

  const auto& eats = quillow::DoorEvents::use()->eats;
  ASSERT_FALSE(eats.empty());
  const std::string food = T(eats[0].nameNum);
  const std::string firstWord = food.substr(0, food.find(' '));
  const auto& item = c->pc->item.at(1).item.at(2);
  const std::string itemName = item.nameNum != 0 ? T(item.nameNum) : item.name;
  const double stage = c->workStages.at(0);

  const std::vector<Push> expected = {
      // mark 120: the character, the fish, the cat (half its food, half the mark), the dog, the plant
      {4880, Left(120) + " " + T(414)},
      {1880, Stat(494, 120)},
      {1880, Stat(495, 60)},
      {880, Stat(496, 120)},
      {880, Stat(690, 120)},
      // mark 900
      {4100, Left(900) + " " + T(414)},
      {1100, Stat(494, 900)},
      {1100, Stat(495, 450)},
      {100, Stat(496, 900)},
      {100, Stat(690, 900)},
      // mark 3600: only the character; the cat's halved food is gone before it
      {1400, Left(3600) + " " + T(414)},
      {5000, T(101)},
      {600, quillow::FormatText(T(108), {firstWord})},
      {1500, quillow::FormatText(T(108), {itemName})},
      {300, T(225)},
      {int(stage - 300 - 100), quillow::FormatText(T(370), {quillow::PC::FactorText(c->GetWorkEarning(1))})},
      {1209600, T(909)},
  };
  EXPECT_EQ(room.Pushes(), expected);
}

TEST(Reminders, AKnockAtTheDoorSaysWhenTheRisingNeedsAreFullAndThatSomeoneKnocks) {
  Room room;
  Cont* c = room.c;
  GameData& d = c->data;
  d.doorEvent = 1;
  const double limit = c->CurrentDiff().limit;
  // Need 0 rises by 2 a second, need 1 falls, need 2 (the mood) would rise but is never told.
  d.states = {limit - 1000, 3600.0, 500.0};
  d.coof = {-2.0, 1.0, -5.0};
  for (size_t i = 0; i < 3; ++i) c->player->states[i].coof = i == 1 ? 1.0f : 0.0f;
  // A knock empties the mood a hundred times as fast: 5 seconds are left.
  const std::vector<Push> pushes = room.Pushes();
  ASSERT_FALSE(pushes.empty());
  const std::string need0 = T(c->player->states[0].nameNum);
  EXPECT_EQ(pushes.front(), (Push{500, need0 + ": " + T(25)}));
  EXPECT_EQ(pushes[1], (Push{5, T(101)}));
  ASSERT_GE(pushes.size(), 3u);
  EXPECT_EQ(pushes[pushes.size() - 2], (Push{10, T(371)}));
  EXPECT_EQ(pushes.size(), 4u) << "no other need has a reminder";
}

TEST(Reminders, AFrozenGameHasOneReminderTwoWeeksAhead) {
  Room room;
  room.c->data.fr = true;
  room.CharacterHas(10800);
  EXPECT_EQ(room.Pushes(), (std::vector<Push>{{1209600, T(910)}}));
  EXPECT_FALSE(room.push->send) << "a frozen game may be reminded again";
}

TEST(Reminders, WithOnlyThisComputerOnTheListIsHandedOverOnceAtClosingNotAtSaves) {
  Room room;
  room.CharacterHas(10800);
  room.c->Save();
  room.c->Save();
  EXPECT_TRUE(room.service->lists.empty());
  const Push last{1209600, T(909)};
  room.h->Quit();
  ASSERT_EQ(room.service->lists.size(), 1u);
  EXPECT_EQ(room.service->lists[0].back(), last);
}

TEST(Reminders, ADeadCharacterLeavesNoRemindersAtClosing) {
  Room room;
  room.c->player->dead = true;
  room.h->Quit();
  EXPECT_TRUE(room.service->lists.empty());
}

TEST(Reminders, WithTelegramOnEverySaveHandsTheListOverAsTheServiceAllows) {
  struct Case {
    PushSendType sendType;
    size_t lists;
  };
  // Closing saves once more.
  for (Case k : {Case{PushSendType::NonReplaceble, 1}, Case{PushSendType::Replaceble, 4}}) {
    Room room([&](RecordingPushService& s) {
      s.telegram = true;
      s.type = PushType::AfterSave;
      s.sendType = k.sendType;
    });
    room.CharacterHas(10800);
    room.c->Save();
    room.c->Save();
    room.c->Save();
    room.h->Quit();
    EXPECT_EQ(room.service->lists.size(), k.lists) << int(k.sendType);
  }
}

TEST(Reminders, EveryRoomStartCancelsWhatWasHandedOverBefore) {
  {
    Room room;
    EXPECT_EQ(room.service->clears, 1);
    room.CharacterHas(10800);
    room.push->SetPushes();
    ASSERT_TRUE(room.push->send);
    room.push->SetPushes();
    EXPECT_EQ(room.service->lists.size(), 1u) << "one list between two room starts";
    room.push->InitPushService();
    EXPECT_EQ(room.service->clears, 2);
    EXPECT_FALSE(room.push->send);
  }
  Room off([](RecordingPushService& s) { s.local = false; });
  EXPECT_EQ(off.service->clears, 0) << "nothing is on, nothing to cancel";
  off.push->SetPushes();
  EXPECT_TRUE(off.service->lists.empty());
}

const quillow::MenuAction2& PushEntry() {
  for (const auto& e : quillow::GUIManager::use()->menuButtons.at(0).submenu)
    if (e.message == "PushSettings") return e;
  throw std::runtime_error("no reminders entry");
}

TEST(Reminders, TheMenuShowsOnlyTheChannelsThereAreAndColoursThoseThatAreOn) {
  struct Case {
    bool local, telegramAvailable, telegramOn;
    bool entryHidden, localHidden, telegramHidden;
  };
  for (Case k : {Case{true, false, false, false, true, true}, Case{true, true, true, false, true, false}}) {
    Room room([&](RecordingPushService& s) {
      s.local = k.local;
      s.telegramAvailable = k.telegramAvailable;
      s.telegram = k.telegramOn;
    });
    const auto& entry = PushEntry();
    ASSERT_EQ(entry.submenu.size(), 2u);
    EXPECT_FALSE(entry.hide);
    EXPECT_FALSE(entry.submenu[0].hide) << "the service can show reminders itself";
    EXPECT_EQ(entry.submenu[1].hide, !k.telegramAvailable);
    EXPECT_EQ(entry.textColor, room.c->colors[1]);
    EXPECT_EQ(entry.submenu[0].textColor, room.c->colors[1]);
    EXPECT_EQ(entry.submenu[1].textColor, room.c->colors[k.telegramOn ? 1 : 0]);
  }
}

// A service that offers neither reminders of its own nor Telegram.
class BareService : public quillow::IPushService {
 public:
  bool Stat() const override { return false; }
  PushType Type() const override { return PushType::AfterExit; }
  PushSendType SendType() const override { return PushSendType::NonReplaceble; }
  void SetPushes(const std::vector<Push>&) override {}
  void ClearPush() override {}
  engine::Routine RequestAuthorization(std::function<void(bool)>) override { co_return; }
};

TEST(Reminders, WithoutAChannelTheEntryIsHidden) {
  auto h = std::make_unique<GameHarness>();
  h->Store("pl", R"({"money":100,"states":[1000.0,1000.0,1000.0]})");
  quillow::PlatformServices::SetPushService(std::make_unique<BareService>());
  h->StartGame();
  h->Frames(5);
  EXPECT_TRUE(PushEntry().hide);
}

TEST(Reminders, SwitchingThisComputerOnAsksAndARefusalSwitchesItOffAgain) {
  Room room([](RecordingPushService& s) { s.local = false; });
  quillow::GUIManager::use()->menuYSize = 100;
  quillow::GUIManager::use()->OpenMenu();
  room.h->Frames(30);
  ASSERT_TRUE(room.h->gui().Press(T(3024)));
  room.h->Frames(30);
  ASSERT_TRUE(room.h->gui().Press(T(3001)));
  room.h->Frames(30);
  ASSERT_TRUE(room.h->gui().Press(T(3500)));
  room.h->Frames(1);
  EXPECT_TRUE(room.service->local);
  EXPECT_EQ(room.service->asked, 1);
  // The answer is still pending: the routine waits frame by frame.
  room.h->Frames(10);
  EXPECT_TRUE(room.service->local);
  room.service->answer = false;
  room.h->Frames(2);
  EXPECT_FALSE(room.service->local);
  EXPECT_EQ(PushEntry().submenu[0].textColor, room.c->colors[0]);
  EXPECT_EQ(PushEntry().textColor, room.c->colors[0]);

  // Granted this time; switching off again cancels what was handed over.
  room.service->answer = true;
  room.push->ChangeLocalPush();
  room.h->Frames(2);
  EXPECT_TRUE(room.service->local);
  EXPECT_EQ(PushEntry().submenu[0].textColor, room.c->colors[1]);
  const int clears = room.service->clears;
  room.push->ChangeLocalPush();
  EXPECT_FALSE(room.service->local);
  EXPECT_EQ(room.service->clears, clears + 1);
}

TEST(Reminders, TheTelegramSwitchColoursTheEntryOnceTheServerHasConfirmed) {
  Room room([](RecordingPushService& s) {
    s.local = false;
    s.telegramAvailable = true;
  });
  EXPECT_EQ(PushEntry().submenu[1].textColor, room.c->colors[0]);
  room.push->ChangeTelegramPush();
  EXPECT_TRUE(room.service->telegram);
  EXPECT_EQ(PushEntry().submenu[1].textColor, room.c->colors[1]);
  EXPECT_EQ(PushEntry().textColor, room.c->colors[1]);
}
TEST(Reminders, TheGameSaysOnceThatRemindersAreOffWhereNoSystemdUserInstanceRuns) {
  int asked = 0;  // before the game, which asks once more as it closes
  GameHarness h;
  h.engine().runProgram = [&](const std::vector<std::string>& args) {
    ++asked;
    engine::ProgramResult r;
    r.started = true;
    r.exitCode = args.at(0) == "systemctl" && args.at(2) == "show" ? 1 : 0;
    return r;
  };
  h.StoreInt(quillow::SettingsKey::kPush, 1);
  h.Store("pl", R"({"money":100,"states":[1000.0,1000.0,1000.0]})");
  h.StartGame();
  h.Frames(5);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(quillow::GUIManager::use()->helpText[1], T(4440));
  quillow::GUIManager::use()->helpText[1].clear();
  // Switched on again: still nothing to keep them, and no second message.
  PushController::use()->ChangeLocalPush();
  PushController::use()->ChangeLocalPush();
  h.Frames(3);
  EXPECT_EQ(h.engine().settings().GetInt(quillow::SettingsKey::kPush, -1), 0) << "refused: switched off";
  EXPECT_EQ(quillow::GUIManager::use()->helpText[1], "");
  EXPECT_EQ(h.CountLogged("no systemd user instance"), asked);
}
}  // namespace

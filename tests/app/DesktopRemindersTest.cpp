// Reminders on the desktop: every reminder becomes a transient timer of the player's own
// systemd instance that runs notify-send at its moment, its text handed over as one argument
// with no shell between; the commands are recorded here, no real timer is started.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Programs.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "game/data/SettingsKeys.h"
#include "game/device/DesktopPushService.h"
#include "game/online/SyncInfo.h"
#include "game/online/TelegramPushService.h"
#include "harness/GameHarness.h"

namespace {

using Command = std::vector<std::string>;
using harness::GameHarness;
using quillow::DesktopPushService;
using quillow::Push;

// The format is reused for each argument, so each one ends in its own bar: a split or expanded
// argument would change the output. The texts hold what a shell would act on, and "-n" must arrive
// as plain text.
TEST(Programs, ArgumentsReachTheProgramUnchangedAndItsAnswerComesBack) {
  const Command args = {"printf", "%s|", "two words", "$HOME", "`id`;rm -rf x", "'\"", "-n"};
  const engine::ProgramResult run = app::RunProgram(args);
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "two words|$HOME|`id`;rm -rf x|'\"|-n|");

  // A program that ran and failed still reports its exit code; one that could not be started is
  // told apart by started being false, with its name in the error.
  EXPECT_EQ(app::RunProgram({"false"}).exitCode, 1);
  const engine::ProgramResult missing = app::RunProgram({"quillow-no-such-program"});
  EXPECT_FALSE(missing.started);
  EXPECT_NE(missing.error.find("quillow-no-such-program"), std::string::npos);
}

// The game's engine with the commands recorded; `userInstance` is whether systemd answers.
struct Desktop {
  // The hook keeps a pointer to this object, so a Desktop must stay where it was built.
  Desktop() {
    h = std::make_unique<GameHarness>();  // the clock stands at 2026-06-15 09:00:00 UTC
    h->engine().runProgram = [this](const Command& args) {
      commands.push_back(args);
      engine::ProgramResult r;
      r.started = true;
      // Only the question to systemd can fail, and only when the instance is switched off; other
      // commands report success. The third argument is read only for systemctl, whose commands
      // here all have one.
      r.exitCode = args[0] == "systemctl" && args[2] == "show" && !userInstance ? 1 : 0;
      return r;
    };
  }
  void LocalOn() { h->StoreInt(quillow::SettingsKey::kPush, 1); }

  // Before the game, which may still run commands as it closes.
  std::vector<Command> commands;
  bool userInstance = true;
  std::unique_ptr<GameHarness> h;
};

// Runs a routine that does not wait, to its end.
void RunNow(engine::Routine routine) {
  // Release gives the coroutine to this function, which therefore destroys it. A single resume
  // must finish it, since nothing here would resume it again.
  auto handle = routine.Release();
  handle.resume();
  ASSERT_TRUE(handle.done());
  handle.destroy();
}

const Command kAskSystemd = {"systemctl", "--user", "show", "--property=Version"};
// The pattern reaches systemctl as written, and systemctl itself matches it against the units, so
// timers of an earlier set are stopped however many there were.
const Command kStopAll = {"systemctl", "--user", "stop", "quillow-reminder-*.timer"};

// The full command expected for reminder n. The first "--" ends the options of systemd-run and the
// second those of notify-send, so a text beginning with a dash stays text. Commands are compared
// whole, so the order of arguments counts too.
Command Timer(int n, const std::string& when, const std::string& text) {
  return {"systemd-run",
          "--user",
          "--quiet",
          "--collect",
          "--unit=quillow-reminder-" + std::to_string(n),
          "--description=Quillow reminder",
          "--on-calendar=" + when,
          "--timer-property=AccuracySec=1s",
          "--",
          "notify-send",
          "--app-name=Quillow",
          "--",
          "Quillow",
          text};
}

TEST(DesktopReminders, EachReminderBecomesAUserTimerAtItsMomentReplacingThePreviousSet) {
  Desktop d;
  d.LocalOn();
  DesktopPushService s;
  EXPECT_TRUE(s.Stat());
  EXPECT_EQ(s.Type(), quillow::PushType::AfterExit);
  // Delays are seconds from the harness clock at 09:00: 3600 gives 10:00, 90 gives 09:01:30 and
  // 1209600 is fourteen days. The entry at 0 is dropped and uses up no number, so the third entry
  // becomes timer 1.
  s.SetPushes({{3600, "Cat's food: 2 minutes left"},
               {0, "a moment already past"},
               {90, "-rf $HOME `x` \"q\"\nline"},
               {1209600, "Two weeks"}});
  const std::vector<Command> expected = {
      kAskSystemd,
      kStopAll,
      Timer(0, "2026-06-15 10:00:00 UTC", "Cat's food: 2 minutes left"),
      // systemd would put its own values in place of "$HOME": "$$" keeps the text as written.
      Timer(1, "2026-06-15 09:01:30 UTC", "-rf $$HOME `x` \"q\"\nline"),
      Timer(2, "2026-06-29 09:00:00 UTC", "Two weeks"),
  };
  EXPECT_EQ(d.commands, expected);

  // Clearing asks for systemd afresh and then stops the timers, creating none.
  d.commands.clear();
  s.ClearPush();
  EXPECT_EQ(d.commands, (std::vector<Command>{kAskSystemd, kStopAll}));
}

// LocalOn is not called, so the setting has its default. Even the question to systemd must not be
// asked then.
TEST(DesktopReminders, WithRemindersOffNothingRuns) {
  Desktop d;
  DesktopPushService s;
  EXPECT_FALSE(s.Stat());
  s.SetPushes({{60, "x"}});
  s.ClearPush();
  EXPECT_TRUE(d.commands.empty());
  s.SetLocalPushEnabled(true);
  // The switch is written to the stored settings, the same key LocalOn sets.
  EXPECT_EQ(d.h->engine().settings().GetInt(quillow::SettingsKey::kPush, 0), 1);
  s.SetLocalPushEnabled(false);
  EXPECT_FALSE(s.IsLocalPushEnabled());
}

// Reminders are on but systemd does not answer. Setting, clearing and asking for permission may
// each put the question, yet none may go on to stop or create a timer, and the notice comes once
// for all three.
TEST(DesktopReminders, WithoutASystemdUserInstanceNoTimerIsMadeThePermissionIsRefusedAndItIsSaidOnce) {
  Desktop d;
  d.userInstance = false;
  d.LocalOn();
  DesktopPushService s;
  int said = 0;
  s.TimersMissing = [&] { ++said; };
  s.SetPushes({{60, "x"}});
  s.ClearPush();
  std::optional<bool> granted;
  RunNow(s.RequestAuthorization([&](bool g) { granted = g; }));
  EXPECT_EQ(granted, false);
  for (const Command& c : d.commands) EXPECT_EQ(c, kAskSystemd);
  EXPECT_EQ(said, 1);

  // A refusal is not remembered: once the instance answers, the next request is granted.
  d.userInstance = true;
  granted.reset();
  RunNow(s.RequestAuthorization([&](bool g) { granted = g; }));
  EXPECT_EQ(granted, true);
}

// The service reads the account through a pointer to info, so changing push_enabled below takes
// effect without building a new service. Reminders on this computer stay off throughout, which
// leaves Telegram as the only reason for Stat to turn true.
TEST(DesktopReminders, TelegramRemindersComeFromTheAccountAndAreHandedOverAtEverySave) {
  Desktop d;
  quillow::SyncInfo info;
  info.telegram_id = "4242";
  info.push_enabled = false;
  DesktopPushService s(std::make_unique<quillow::TelegramPushService>(
      [&] {
        return quillow::TelegramAccount{&info, "anna", "secret"};
      },
      [] { return nullptr; }));
  EXPECT_TRUE(s.IsTelegramPushAvailable());
  EXPECT_FALSE(s.HasTelegramPushEnabled());
  EXPECT_FALSE(s.Stat());
  EXPECT_EQ(s.Type(), quillow::PushType::AfterExit);
  // With the account's reminders on, the type moves from AfterExit to AfterSave.
  info.push_enabled = true;
  EXPECT_TRUE(s.Stat());
  EXPECT_EQ(s.Type(), quillow::PushType::AfterSave);
  EXPECT_EQ(s.SendType(), quillow::PushSendType::NonReplaceble);
  EXPECT_TRUE(d.commands.empty()) << "reminders on this computer are off";
}

}  // namespace

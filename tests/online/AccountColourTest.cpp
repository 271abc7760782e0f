// The account entry's colour follows the account's state and the service's kind.
#include <string>

#include <gtest/gtest.h>

#include "game/controller/Cont.h"
#include "game/online/DefaultSyncPlatformService.h"
#include "game/online/SyncManager.h"
#include "harness/GameHarness.h"

namespace {

using quillow::DefaultSyncPlatformService;

// A service that registers the player without a dialog.
class AutoRegisteringService : public DefaultSyncPlatformService, public quillow::ISyncPlatformAutoRegistration {
 public:
  // Nothing to do here: the colour test uses this class only for the interface it carries.
  void CompleteRegistration() override {}
};

TEST(AccountColour, WhiteUnlinkedGreenLinkedLightRedWhileRefusedOrSuspended) {
  struct Case {
    bool autoRegistration, linked, errorFlag, syncError;
    int colour;
  };
  // Colours: 0 white, 1 green, 2 light red. Without automatic registration an unlinked account is
  // 0 whatever the flags, and a linked one turns 2 on either flag. With it, the error flag gives 0
  // even when linked, a refusal alone gives 2, and no flag gives 1 without any login.
  const Case cases[] = {
      {false, false, false, false, 0}, {false, false, true, true, 0}, {true, false, true, false, 0},
      {true, false, false, false, 1},  {true, false, false, true, 2}, {true, true, true, false, 0},
      {false, true, false, false, 1},  {false, true, true, false, 2}, {false, true, false, true, 2},
      {true, true, false, true, 2},
  };
  harness::GameHarness h;
  h.StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "auto " << c.autoRegistration << " linked " << c.linked << " error flag "
                                    << c.errorFlag << " refused " << c.syncError);
    DefaultSyncPlatformService plain;
    AutoRegisteringService automatic;
    DefaultSyncPlatformService& service = c.autoRegistration ? automatic : plain;
    // A login and a password are enough to count as linked; the counter is left alone.
    if (c.linked) {
      service.TempLogin() = "alice";
      service.TempPassword() = "secret";
    }
    service.SetErrorLoadedSyncInfo(c.errorFlag);
    // A fresh manager for each case, apart from the game's own, so no flag carries over. It is
    // declared after the service it points to and is therefore destroyed first.
    quillow::SyncManager manager(*h.cont(), nullptr);
    manager.SyncPlatformService = &service;
    manager.SyncError = c.syncError;
    EXPECT_EQ(manager.AccountColorIndex(), c.colour);
  }
}

}  // namespace

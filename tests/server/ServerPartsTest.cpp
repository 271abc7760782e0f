// The small machinery under the limits: the connection cap's choice, the per-address
// allowance, and the bounded work queue.

#include <atomic>
#include <future>

#include <gtest/gtest.h>

#include "server/src/AddressQuota.h"
#include "server/src/ConnectionRegistry.h"
#include "server/src/WorkerPool.h"

namespace qserver::test {
namespace {

// Exercises ConnectionRegistry, AddressQuota and WorkerPool on their own, without a server or
// sockets. FakeConnection only records that Abort was called; the test removes it from the
// registry itself. The quota is handed its times, so nothing sleeps, and the pool's one thread is
// held by a promise so that its queue fills predictably.
struct FakeConnection : Closable {
  void Abort() override { aborted = true; }
  bool aborted = false;
};

TEST(QServerConnectionRegistry, AtTheCapClosesIdleFirstThenSlowHeadersNeverBusyOnes) {
  using Phase = ConnectionRegistry::Phase;
  ConnectionRegistry registry(3);
  auto idle = std::make_shared<FakeConnection>();
  auto headers = std::make_shared<FakeConnection>();
  auto busy = std::make_shared<FakeConnection>();
  // This one never gets a phase: the test counts on a newly added connection being idle.
  const auto idleId = registry.Add(idle);
  const auto headersId = registry.Add(headers);
  const auto busyId = registry.Add(busy);
  registry.SetPhase(headersId, Phase::Headers);
  registry.SetPhase(busyId, Phase::Busy);

  ASSERT_TRUE(registry.MakeRoom());
  EXPECT_TRUE(idle->aborted);
  EXPECT_FALSE(headers->aborted);
  registry.Remove(idleId);

  auto second = std::make_shared<FakeConnection>();
  // Takes the place just freed, so the registry is back at its cap of three.
  registry.SetPhase(registry.Add(second), Phase::Busy);
  ASSERT_TRUE(registry.MakeRoom());
  EXPECT_TRUE(headers->aborted);
  EXPECT_FALSE(busy->aborted);
  registry.Remove(headersId);

  auto third = std::make_shared<FakeConnection>();
  registry.SetPhase(registry.Add(third), Phase::Busy);
  EXPECT_FALSE(registry.MakeRoom());  // all three are busy
  EXPECT_FALSE(busy->aborted || second->aborted || third->aborted);
}

TEST(QServerAddressQuota, EachAddressHasItsOwnAllowanceThatRefillsOverThePeriod) {
  AddressQuota quota(2, std::chrono::hours(1));
  const auto start = AddressQuota::Clock::time_point{} + std::chrono::hours(100);
  EXPECT_TRUE(quota.Take("10.0.0.1", start));
  EXPECT_TRUE(quota.Take("10.0.0.1", start));
  EXPECT_FALSE(quota.Take("10.0.0.1", start + std::chrono::minutes(1)));
  EXPECT_TRUE(quota.Take("10.0.0.2", start));                             // someone else
  // Two turns an hour is one every thirty minutes. At 31 minutes one is back and is taken; a
  // minute later hardly any of the next has built up.
  EXPECT_TRUE(quota.Take("10.0.0.1", start + std::chrono::minutes(31)));  // half an hour: one turn back
  EXPECT_FALSE(quota.Take("10.0.0.1", start + std::chrono::minutes(32)));

  // An allowance of zero means no limit. All the calls use the same instant, so refilling cannot
  // be what lets them through.
  AddressQuota unlimited(0, std::chrono::hours(1));
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(unlimited.Take("10.0.0.1", start));
}

TEST(QServerWorkerPool, TurnsAwayWorkPastItsQueueAndRunsWhatItTook) {
  std::promise<void> release;
  auto released = release.get_future().share();
  std::atomic<int> ran{0};
  {
    WorkerPool pool(1, 2);
    std::promise<void> started;
    ASSERT_TRUE(pool.Submit([&] {
      started.set_value();
      released.wait();
      ++ran;
    }));
    // Without this wait the first job might still sit in the queue, and the second of the next two
    // would be refused.
    started.get_future().wait();  // the one thread is busy now
    EXPECT_TRUE(pool.Submit([&] { ++ran; }));
    EXPECT_TRUE(pool.Submit([&] { ++ran; }));
    EXPECT_FALSE(pool.Submit([&] { ++ran; }));
    EXPECT_EQ(pool.Queued(), 2u);
    EXPECT_EQ(pool.Busy(), 1u);
    // Must come before the block ends: the pool is destroyed there, while its thread would still
    // be waiting.
    release.set_value();
  }
  // The held job and the two queued ones ran before the pool was gone; the refused one did not.
  EXPECT_EQ(ran, 3);
}

}  // namespace
}  // namespace qserver::test

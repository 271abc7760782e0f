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

struct FakeConnection : Closable {
  void abort() override { aborted = true; }
  bool aborted = false;
};

TEST(QServerConnectionRegistry, AtTheCapClosesIdleFirstThenSlowHeadersNeverBusyOnes) {
  using Phase = ConnectionRegistry::Phase;
  ConnectionRegistry registry(3);
  auto idle = std::make_shared<FakeConnection>();
  auto headers = std::make_shared<FakeConnection>();
  auto busy = std::make_shared<FakeConnection>();
  const auto idleId = registry.add(idle);
  const auto headersId = registry.add(headers);
  const auto busyId = registry.add(busy);
  registry.setPhase(headersId, Phase::Headers);
  registry.setPhase(busyId, Phase::Busy);

  ASSERT_TRUE(registry.makeRoom());
  EXPECT_TRUE(idle->aborted);
  EXPECT_FALSE(headers->aborted);
  registry.remove(idleId);

  auto second = std::make_shared<FakeConnection>();
  registry.setPhase(registry.add(second), Phase::Busy);
  ASSERT_TRUE(registry.makeRoom());
  EXPECT_TRUE(headers->aborted);
  EXPECT_FALSE(busy->aborted);
  registry.remove(headersId);

  auto third = std::make_shared<FakeConnection>();
  registry.setPhase(registry.add(third), Phase::Busy);
  EXPECT_FALSE(registry.makeRoom());  // all three are busy
  EXPECT_FALSE(busy->aborted || second->aborted || third->aborted);
}

TEST(QServerAddressQuota, EachAddressHasItsOwnAllowanceThatRefillsOverThePeriod) {
  AddressQuota quota(2, std::chrono::hours(1));
  const auto start = AddressQuota::Clock::time_point{} + std::chrono::hours(100);
  EXPECT_TRUE(quota.take("10.0.0.1", start));
  EXPECT_TRUE(quota.take("10.0.0.1", start));
  EXPECT_FALSE(quota.take("10.0.0.1", start + std::chrono::minutes(1)));
  EXPECT_TRUE(quota.take("10.0.0.2", start));                             // someone else
  EXPECT_TRUE(quota.take("10.0.0.1", start + std::chrono::minutes(31)));  // half an hour: one turn back
  EXPECT_FALSE(quota.take("10.0.0.1", start + std::chrono::minutes(32)));

  AddressQuota unlimited(0, std::chrono::hours(1));
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(unlimited.take("10.0.0.1", start));
}

TEST(QServerWorkerPool, TurnsAwayWorkPastItsQueueAndRunsWhatItTook) {
  std::promise<void> release;
  auto released = release.get_future().share();
  std::atomic<int> ran{0};
  {
    WorkerPool pool(1, 2);
    std::promise<void> started;
    ASSERT_TRUE(pool.submit([&] {
      started.set_value();
      released.wait();
      ++ran;
    }));
    started.get_future().wait();  // the one thread is busy now
    EXPECT_TRUE(pool.submit([&] { ++ran; }));
    EXPECT_TRUE(pool.submit([&] { ++ran; }));
    EXPECT_FALSE(pool.submit([&] { ++ran; }));
    EXPECT_EQ(pool.queued(), 2u);
    EXPECT_EQ(pool.busy(), 1u);
    release.set_value();
  }
  EXPECT_EQ(ran, 3);
}

}  // namespace
}  // namespace qserver::test

// The SQLite file's writer: writes from many threads at once share commits, and a write
// that fails takes none of the others with it.

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"
#include "server/src/Sqlite.h"
#include "server/src/SqliteDatabase.h"

namespace qserver::test {
namespace {

std::int64_t countRows(Connection& db, const std::string& sql) {
  auto query = db.prepare(sql);
  return query.step() ? query.integer(0) : -1;
}

TEST(QServerSqliteWrites, WritesFromManyThreadsAreAllKeptAndAFailingOneOnlyFailsItself) {
  TempDir dir;
  const std::string path = dir.file("writes.db");
  constexpr int kThreads = 32;
  constexpr int kWritesEach = 40;
  std::atomic<int> failuresSeen{0};
  std::atomic<int> wrongAnswers{0};
  {
    SqliteDatabase database(path);
    database.write([](Connection& db) { db.script("CREATE TABLE marks (n INTEGER PRIMARY KEY, what TEXT)"); });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < kWritesEach; ++i) {
          const std::int64_t n = t * kWritesEach + i;
          // Every fifth write fails after it has written: by throwing, or by a number
          // that is taken already.
          const int kind = n % 10 == 3 ? 1 : n % 10 == 8 ? 2 : 0;
          try {
            database.write([&](Connection& db) {
              db.prepare("INSERT INTO marks (n, what) VALUES (?1, 'kept')").bind(1, n).run();
              if (kind == 1) throw std::runtime_error("this write changes its mind");
              if (kind == 2) db.prepare("INSERT INTO marks (n, what) VALUES (?1, 'twice')").bind(1, n).run();
            });
            if (kind != 0) ++wrongAnswers;
          } catch (const DatabaseError& error) {
            if (kind != 2 || !error.isConstraint()) ++wrongAnswers;
            ++failuresSeen;
          } catch (const std::runtime_error&) {
            if (kind != 1) ++wrongAnswers;
            ++failuresSeen;
          }
        }
      });
    }
    for (auto& thread : threads) thread.join();
  }
  EXPECT_EQ(wrongAnswers.load(), 0);
  EXPECT_EQ(failuresSeen.load(), kThreads * kWritesEach / 5);

  // Everything answered is in the file once the database is closed, nothing of the
  // failed writes is.
  SqliteConnection reopened(path, false);
  EXPECT_EQ(countRows(reopened, "SELECT count(*) FROM marks"), kThreads * kWritesEach * 4 / 5);
  EXPECT_EQ(countRows(reopened, "SELECT count(*) FROM marks WHERE n % 10 IN (3, 8) OR what <> 'kept'"), 0);
}

}  // namespace
}  // namespace qserver::test

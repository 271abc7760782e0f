// The SQLite file's writer: writes from many threads at once share commits, and a write
// that fails takes none of the others with it. Writes nobody waits for are told their
// outcome once they are committed, and none is left behind when the database closes.

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"
#include "server/src/Sqlite.h"
#include "server/src/SqliteDatabase.h"

namespace qserver::test {
namespace {

std::int64_t CountRows(Connection& db, const std::string& sql) {
  auto query = db.Prepare(sql);
  return query.Step() ? query.Integer(0) : -1;
}

TEST(QServerSqliteWrites, WritesFromManyThreadsAreAllKeptAndAFailingOneOnlyFailsItself) {
  TempDir dir;
  const std::string path = dir.File("writes.db");
  constexpr int kThreads = 32;
  constexpr int kWritesEach = 40;
  std::atomic<int> failuresSeen{0};
  std::atomic<int> wrongAnswers{0};
  {
    SqliteDatabase database(path);
    database.Write([](Connection& db) { db.Script("CREATE TABLE marks (n INTEGER PRIMARY KEY, what TEXT)"); });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < kWritesEach; ++i) {
          const std::int64_t n = t * kWritesEach + i;
          // Every fifth write fails after it has written: by throwing, or by a number
          // that is taken already.
          const int kind = n % 10 == 3 ? 1 : n % 10 == 8 ? 2 : 0;
          try {
            database.Write([&](Connection& db) {
              db.Prepare("INSERT INTO marks (n, what) VALUES (?1, 'kept')").Bind(1, n).Run();
              if (kind == 1) throw std::runtime_error("this write changes its mind");
              if (kind == 2) db.Prepare("INSERT INTO marks (n, what) VALUES (?1, 'twice')").Bind(1, n).Run();
            });
            if (kind != 0) ++wrongAnswers;
          } catch (const DatabaseError& error) {
            if (kind != 2 || !error.IsConstraint()) ++wrongAnswers;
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
  EXPECT_EQ(CountRows(reopened, "SELECT count(*) FROM marks"), kThreads * kWritesEach * 4 / 5);
  EXPECT_EQ(CountRows(reopened, "SELECT count(*) FROM marks WHERE n % 10 IN (3, 8) OR what <> 'kept'"), 0);
}

TEST(QServerSqliteWrites, AWriteNobodyWaitsForIsToldItsOwnOutcomeOnceItIsCommitted) {
  TempDir dir;
  const std::string path = dir.File("later.db");
  // What each write does after its insert, and what it must be told.
  enum class Kind { Kept, Throws, Twice };
  constexpr int kWrites = 300;
  std::mutex mutex;
  std::vector<int> told(kWrites, 0);
  std::vector<std::string> wrong;
  {
    SqliteDatabase database(path);
    database.Write([](Connection& db) { db.Script("CREATE TABLE marks (n INTEGER PRIMARY KEY, what TEXT)"); });
    // A second file handle, as another reader would have: it sees only what is committed.
    SqliteDatabase reader(path);
    std::vector<std::thread> waiting;
    for (int n = 0; n < kWrites; ++n) {
      const Kind kind = n % 7 == 2 ? Kind::Throws : n % 7 == 5 ? Kind::Twice : Kind::Kept;
      auto work = [n, kind](Connection& db) {
        db.Prepare("INSERT INTO marks (n, what) VALUES (?1, 'kept')").Bind(1, std::int64_t{n}).Run();
        if (kind == Kind::Throws) throw std::runtime_error("this write changes its mind");
        if (kind == Kind::Twice)
          db.Prepare("INSERT INTO marks (n, what) VALUES (?1, 'again')").Bind(1, std::int64_t{n}).Run();
      };
      database.WriteThen(work, [&, n, kind](std::exception_ptr error) {
        std::int64_t seen = -1;
        reader.Read(
            [&](Connection& db) { seen = CountRows(db, "SELECT count(*) FROM marks WHERE n = " + std::to_string(n)); });
        std::string problem;
        try {
          if (error) std::rethrow_exception(error);
          if (kind != Kind::Kept) problem = "told success";
          if (seen != 1) problem = "told success before the row is there";
        } catch (const DatabaseError& e) {
          if (kind != Kind::Twice || !e.IsConstraint()) problem = std::string("told ") + e.what();
          if (seen != 0) problem = "a failed write left its row";
        } catch (const std::runtime_error& e) {
          if (kind != Kind::Throws) problem = std::string("told ") + e.what();
          if (seen != 0) problem = "a failed write left its row";
        }
        std::lock_guard lock(mutex);
        ++told[n];
        if (!problem.empty()) wrong.push_back(std::to_string(n) + ": " + problem);
      });
      // Now and then a write that waits, among the ones that do not.
      if (n % 50 == 0) {
        waiting.emplace_back([&database, n] {
          database.Write([n](Connection& db) {
            db.Prepare("INSERT INTO marks (n, what) VALUES (?1, 'waited')").Bind(1, std::int64_t{kWrites + n}).Run();
          });
        });
      }
    }
    for (auto& thread : waiting) thread.join();
  }
  // The database has closed: every write was told, once.
  EXPECT_EQ(std::count(told.begin(), told.end(), 1), kWrites);
  EXPECT_TRUE(wrong.empty()) << wrong.front();
  SqliteConnection reopened(path, false);
  std::int64_t kept = 0;
  for (int n = 0; n < kWrites; ++n) kept += n % 7 != 2 && n % 7 != 5;
  EXPECT_EQ(CountRows(reopened, "SELECT count(*) FROM marks WHERE what = 'kept'"), kept);
  EXPECT_EQ(CountRows(reopened, "SELECT count(*) FROM marks WHERE what = 'waited'"), kWrites / 50);
  EXPECT_EQ(
      CountRows(reopened, "SELECT count(*) FROM marks WHERE what = 'again' OR (what = 'kept' AND n % 7 IN (2, 5))"), 0);
}

}  // namespace
}  // namespace qserver::test

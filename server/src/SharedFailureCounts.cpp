/*
 * Keeps failed log-in counts as one database row per subject, so that servers sharing the database
 * add to the same number. AddFailure raises or restarts a count and now and then sweeps old rows;
 * Clear deletes the row, so the next failure inserts a fresh 1.
 */
#include "server/src/SharedFailureCounts.h"

#include <ctime>
#include <stdexcept>

#include "server/src/Connection.h"
#include "server/src/Database.h"

namespace qserver {

namespace {

// Every this many failures the long quiet counts are swept out.
constexpr std::uint64_t kSweepEvery = 512;

}  // namespace

DatabaseFailureCounts::DatabaseFailureCounts(Database& database) : database_(database) {}

int DatabaseFailureCounts::AddFailure(const std::string& subject, std::chrono::seconds forgetAfter) {
  const std::int64_t now = std::time(nullptr);
  const std::int64_t quietSince = now - forgetAfter.count();
  const bool sweep = ++added_ % kSweepEvery == 0;
  int failures = 1;
  database_.Write([&](Connection& db) {
    // One statement both decides and counts, so no other server's failure slips in between. With
    // forgetAfter 900, a last failure 901 seconds old restarts at 1, while one exactly 900 old
    // still adds.
    auto count = db.Prepare(
        "INSERT INTO login_failures (subject, failures, last_failure) VALUES (?1, 1, ?2) "
        "ON CONFLICT (subject) DO UPDATE SET failures = CASE WHEN login_failures.last_failure < ?3 THEN 1 "
        "ELSE login_failures.failures + 1 END, last_failure = ?2 RETURNING failures");
    count.Bind(1, subject).Bind(2, now).Bind(3, quietSince);
    if (!count.Step()) throw std::runtime_error("a failed log-in was not counted");
    failures = static_cast<int>(count.Integer(0));
    count.Run();
    if (sweep) db.Prepare("DELETE FROM login_failures WHERE last_failure < ?1").Bind(1, quietSince).Run();
  });
  return failures;
}

void DatabaseFailureCounts::Clear(const std::string& subject) {
  database_.Write(
      [&](Connection& db) { db.Prepare("DELETE FROM login_failures WHERE subject = ?1").Bind(1, subject).Run(); });
}

}  // namespace qserver

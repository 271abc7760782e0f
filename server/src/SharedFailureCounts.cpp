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

int DatabaseFailureCounts::addFailure(const std::string& subject, std::chrono::seconds forgetAfter) {
  const std::int64_t now = std::time(nullptr);
  const std::int64_t quietSince = now - forgetAfter.count();
  const bool sweep = ++added_ % kSweepEvery == 0;
  int failures = 1;
  database_.write([&](Connection& db) {
    auto count = db.prepare(
        "INSERT INTO login_failures (subject, failures, last_failure) VALUES (?1, 1, ?2) "
        "ON CONFLICT (subject) DO UPDATE SET failures = CASE WHEN login_failures.last_failure < ?3 THEN 1 "
        "ELSE login_failures.failures + 1 END, last_failure = ?2 RETURNING failures");
    count.bind(1, subject).bind(2, now).bind(3, quietSince);
    if (!count.step()) throw std::runtime_error("a failed log-in was not counted");
    failures = static_cast<int>(count.integer(0));
    count.run();
    if (sweep) db.prepare("DELETE FROM login_failures WHERE last_failure < ?1").bind(1, quietSince).run();
  });
  return failures;
}

void DatabaseFailureCounts::clear(const std::string& subject) {
  database_.write(
      [&](Connection& db) { db.prepare("DELETE FROM login_failures WHERE subject = ?1").bind(1, subject).run(); });
}

}  // namespace qserver

#pragma once
// Where LoginThrottle keeps its counts of failed log-ins when several servers share one
// database: a guess made against one of them slows the guesser on all of them.

#include <chrono>
#include <cstdint>
#include <string>

namespace qserver {

class Database;

class SharedFailureCounts {
 public:
  virtual ~SharedFailureCounts() = default;
  // Counts one more failure of `subject` (a login or an address) and answers its count;
  // a count left quiet for `forgetAfter` starts again from one.
  virtual int AddFailure(const std::string& subject, std::chrono::seconds forgetAfter) = 0;
  virtual void Clear(const std::string& subject) = 0;
};

// The counts in the database's login_failures table, timed by the wall clock, which is
// the one clock the servers share.
class DatabaseFailureCounts : public SharedFailureCounts {
 public:
  explicit DatabaseFailureCounts(Database& database);
  int AddFailure(const std::string& subject, std::chrono::seconds forgetAfter) override;
  void Clear(const std::string& subject) override;

 private:
  Database& database_;
  std::uint64_t added_ = 0;
};

}  // namespace qserver

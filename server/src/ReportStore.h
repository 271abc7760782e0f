#pragma once
// Bug reports and comments. Reports with the same errors share one reply from the
// developers: an answer to show, or the word to ignore the error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qserver {

class Database;

struct NewReport {
  std::string signature;  // names the errors, see ReportEndpoints
  std::string version;
  std::string platform;
  std::string language;
  std::string report;  // the report JSON as received
  std::string save;    // the saved game as received
};

struct ReportReply {
  std::int64_t id = 0;
  bool ignoreBug = false;
  std::string answer;
};

// The room the reports take, beside the whole database.
struct ReportUsage {
  std::int64_t reportBytes = 0;    // the texts and saves of every stored report
  std::int64_t databaseBytes = 0;  // everything stored, reports included
};

class ReportStore {
 public:
  explicit ReportStore(Database& database);

  // Stores the report; answers its number and the reply kept for its errors.
  ReportReply Add(const NewReport& report, std::int64_t now);
  // False when there is no such report.
  bool AddComment(std::int64_t reportId, std::string_view text, std::int64_t now);
  // Sets the reply for every report with the errors of report `reportId`; false when
  // there is no such report.
  bool SetReply(std::int64_t reportId, std::optional<bool> ignoreBug, std::optional<std::string_view> answer);

  ReportUsage Usage();
  // Removes the oldest reports (with their comments) until at least `bytes` of report
  // texts and saves are gone or none are left; answers how many bytes went.
  std::int64_t DropOldest(std::int64_t bytes);

 private:
  Database& database_;
};

}  // namespace qserver

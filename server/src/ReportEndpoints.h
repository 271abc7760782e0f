#pragma once
// The bug report endpoints under "report/". A report is answered
// "number;ignorebug-or-empty;developer's answer".

#include <cstdint>
#include <mutex>
#include <string>

#include "server/src/Call.h"

namespace qserver {

class AddressQuota;
class ReportStore;

// How much room the reports may take: `sharePercent` of the database, but never less
// than `floorBytes`. Past it the oldest reports are dropped.
struct ReportRoom {
  unsigned sharePercent = 25;
  std::int64_t floorBytes = std::int64_t{64} << 20;
};

class ReportEndpoints {
 public:
  // `perAddress` limits how often one address may send a report.
  ReportEndpoints(ReportStore& reports, AddressQuota& perAddress, ReportRoom room);

  Reply Report(const Call& call);      // "reg.php?log=&save=&l=": stores the report
  Reply AddComment(const Call& call);  // "addComments.php?id=&comments=": adds the player's comment

  // Names the errors of a report: the same messages and stack traces give the same name.
  static std::string Signature(const std::string& reportJson);

 private:
  // Counts a stored report and drops the oldest ones when the reports take too much room.
  void KeepWithinRoom(std::int64_t addedBytes);

  ReportStore& reports_;
  AddressQuota& perAddress_;
  const ReportRoom room_;
  std::mutex roomMutex_;
  bool measured_ = false;
  std::int64_t reportBytes_ = 0;  // as last measured, plus what came since
  std::int64_t allowedBytes_ = 0;
};

}  // namespace qserver

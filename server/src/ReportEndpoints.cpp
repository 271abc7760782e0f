/*
 * Checks what a player sends about a bug, stores it through the report store and builds the
 * plain-text answer. A report is checked for form, then against the address quota, then stored
 * under the signature of its errors; only after that is the space taken by reports brought back
 * within its limit. The running byte count behind that limit is shared between calls and guarded
 * by roomMutex_.
 */
#include "server/src/ReportEndpoints.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "server/src/AddressQuota.h"
#include "server/src/ReportStore.h"
#include "server/src/TextRules.h"

namespace qserver {

namespace {

const std::string kReportError = "reporterror";
const std::string kCommentsError = "commentserror";
constexpr std::size_t kMaxCommentBytes = 4096;
constexpr std::size_t kMaxLanguageBytes = 64;

std::string TextField(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

ReportEndpoints::ReportEndpoints(ReportStore& reports, AddressQuota& perAddress, ReportRoom room)
    : reports_(reports), perAddress_(perAddress), room_(room) {}

// Call it after the report is stored: the first call measures a database that already holds the
// report, and so leaves addedBytes out. Failures are swallowed so that the player still gets an
// answer for a stored report.
void ReportEndpoints::KeepWithinRoom(std::int64_t addedBytes) {
  std::lock_guard lock(roomMutex_);
  auto measure = [&] {
    const ReportUsage usage = reports_.Usage();
    reportBytes_ = usage.reportBytes;
    // Dividing first keeps the product small. At 25 percent, a database of 1,000,000,000 bytes
    // allows 250,000,000; one of 200,000,000 gives 50,000,000, so the default floor of 67,108,864
    // applies.
    allowedBytes_ = std::max(room_.floorBytes, usage.databaseBytes / 100 * room_.sharePercent);
  };
  if (!measured_) {
    try {
      measure();
    } catch (const std::exception&) {
      return;  // measured with the next report
    }
    measured_ = true;
  } else {
    reportBytes_ += addedBytes;
  }
  // Summing every report is slow, so it is done only when the running count says the
  // room may be full; the oldest go until a tenth of the room is free again.
  if (reportBytes_ <= allowedBytes_) return;
  try {
    measure();
    if (reportBytes_ <= allowedBytes_) return;
    // With 100,000,000 allowed and 105,000,000 held, this asks for 15,000,000 to get down to
    // 90,000,000. Measuring afterwards replaces the old count, which would otherwise send the next
    // report through all this again.
    reports_.DropOldest(reportBytes_ - allowedBytes_ / 10 * 9);
    measure();
  } catch (const std::exception&) {
    // The report itself is stored; the room is seen to with the next one.
  }
}

// The separators keep name "ab" with stack "c" apart from "a" with "bc". Reports without usable
// errors hash an empty text and so share one signature. Replies are stored under the signature, so
// a change to the material cuts new reports off from existing replies.
std::string ReportEndpoints::Signature(const std::string& reportJson) {
  const auto report = nlohmann::json::parse(reportJson, nullptr, false);
  std::string material;
  if (report.is_object() && report.contains("errors") && report["errors"].is_array()) {
    for (const auto& error : report["errors"]) {
      if (!error.is_object()) continue;
      material += TextField(error, "name");
      material += '\n';
      material += TextField(error, "stack");
      material += '\0';
    }
  }
  unsigned char digest[16];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(material.data()), material.size(),
                     nullptr, 0);
  char hex[sizeof digest * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

Reply ReportEndpoints::Report(const Call& call) {
  if (auto missing = MissingField(call, {"log"}, kReportError)) return *missing;
  const std::string reportJson(*call.fields.Get("log"));
  const auto parsed = nlohmann::json::parse(reportJson, nullptr, false);
  const bool wellFormed =
      !parsed.is_discarded() && parsed.is_object() && (!parsed.contains("errors") || parsed["errors"].is_array());
  const std::string language(call.fields.Get("l").value_or(""));
  if (!wellFormed || language.size() > kMaxLanguageBytes) return Reply::Text(kReportError, 400);
  // Asked after the form checks, so a malformed report does not reach the quota.
  if (!perAddress_.Take(call.address)) {
    Reply refused = Reply::Text(kReportError, 429);
    refused.throttledBy = "report";
    return refused;
  }

  NewReport report;
  report.signature = Signature(reportJson);
  report.version = TextField(parsed, "version");
  report.platform = TextField(parsed, "platform");
  report.language = language;
  report.report = reportJson;
  report.save = std::string(call.fields.Get("save").value_or(""));
  const ReportReply reply = reports_.Add(report, UnixNow());
  KeepWithinRoom(static_cast<std::int64_t>(report.report.size() + report.save.size()));

  // The game splits the answer at ";", so the developer's answer cannot carry one.
  std::string answer = reply.answer;
  std::replace(answer.begin(), answer.end(), ';', ',');
  // Both separators are sent even when nothing stands between them: report 12 without a stored
  // reply gives "12;;".
  return Reply::Text(std::to_string(reply.id) + ";" + (reply.ignoreBug ? "ignorebug" : "") + ";" + answer);
}

Reply ReportEndpoints::AddComment(const Call& call) {
  if (auto missing = MissingField(call, {"id", "comments"}, kCommentsError)) return *missing;
  const auto idText = *call.fields.Get("id");
  const auto comment = *call.fields.Get("comments");
  std::int64_t id = 0;
  const auto parsed = std::from_chars(idText.data(), idText.data() + idText.size(), id);
  // from_chars stops at the first character that is no digit, so "12x" is caught by the end
  // pointer; an empty or too large number sets ec.
  if (parsed.ec != std::errc{} || parsed.ptr != idText.data() + idText.size() || id <= 0) {
    return Reply::Text(kCommentsError);
  }
  if (comment.empty() || comment.size() > kMaxCommentBytes || !IsValidUtf8(comment)) return Reply::Text(kCommentsError);
  if (!reports_.AddComment(id, comment, UnixNow())) return Reply::Text(kCommentsError);
  return Reply::Text("ok");
}

}  // namespace qserver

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

std::string textField(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

ReportEndpoints::ReportEndpoints(ReportStore& reports, AddressQuota& perAddress, ReportRoom room)
    : reports_(reports), perAddress_(perAddress), room_(room) {}

void ReportEndpoints::keepWithinRoom(std::int64_t addedBytes) {
  std::lock_guard lock(roomMutex_);
  auto measure = [&] {
    const ReportUsage usage = reports_.usage();
    reportBytes_ = usage.reportBytes;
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
    reports_.dropOldest(reportBytes_ - allowedBytes_ / 10 * 9);
    measure();
  } catch (const std::exception&) {
    // The report itself is stored; the room is seen to with the next one.
  }
}

std::string ReportEndpoints::signature(const std::string& reportJson) {
  const auto report = nlohmann::json::parse(reportJson, nullptr, false);
  std::string material;
  if (report.is_object() && report.contains("errors") && report["errors"].is_array()) {
    for (const auto& error : report["errors"]) {
      if (!error.is_object()) continue;
      material += textField(error, "name");
      material += '\n';
      material += textField(error, "stack");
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

Reply ReportEndpoints::report(const Call& call) {
  if (auto missing = missingField(call, {"log"}, kReportError)) return *missing;
  const std::string reportJson(*call.fields.get("log"));
  const auto parsed = nlohmann::json::parse(reportJson, nullptr, false);
  const bool wellFormed =
      !parsed.is_discarded() && parsed.is_object() && (!parsed.contains("errors") || parsed["errors"].is_array());
  const std::string language(call.fields.get("l").value_or(""));
  if (!wellFormed || language.size() > kMaxLanguageBytes) return Reply::text(kReportError, 400);
  if (!perAddress_.take(call.address)) {
    Reply refused = Reply::text(kReportError, 429);
    refused.throttledBy = "report";
    return refused;
  }

  NewReport report;
  report.signature = signature(reportJson);
  report.version = textField(parsed, "version");
  report.platform = textField(parsed, "platform");
  report.language = language;
  report.report = reportJson;
  report.save = std::string(call.fields.get("save").value_or(""));
  const ReportReply reply = reports_.add(report, unixNow());
  keepWithinRoom(static_cast<std::int64_t>(report.report.size() + report.save.size()));

  // The game splits the answer at ";", so the developer's answer cannot carry one.
  std::string answer = reply.answer;
  std::replace(answer.begin(), answer.end(), ';', ',');
  return Reply::text(std::to_string(reply.id) + ";" + (reply.ignoreBug ? "ignorebug" : "") + ";" + answer);
}

Reply ReportEndpoints::addComment(const Call& call) {
  if (auto missing = missingField(call, {"id", "comments"}, kCommentsError)) return *missing;
  const auto idText = *call.fields.get("id");
  const auto comment = *call.fields.get("comments");
  std::int64_t id = 0;
  const auto parsed = std::from_chars(idText.data(), idText.data() + idText.size(), id);
  if (parsed.ec != std::errc{} || parsed.ptr != idText.data() + idText.size() || id <= 0) {
    return Reply::text(kCommentsError);
  }
  if (comment.empty() || comment.size() > kMaxCommentBytes || !isValidUtf8(comment)) return Reply::text(kCommentsError);
  if (!reports_.addComment(id, comment, unixNow())) return Reply::text(kCommentsError);
  return Reply::text("ok");
}

}  // namespace qserver

/*
 * Writes captured errors as JSON text and splits the server's semicolon-separated reply into typed
 * fields.
 */
#include "game/online/ErrorReport.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

namespace quillow {

std::string MainError::ToJson() const {
  nlohmann::ordered_json j;
  // ordered_json keeps the keys in the order they are added here.
  j["version"] = version;
  j["platform"] = platform;
  j["errors"] = nlohmann::ordered_json::array();
  for (const Error& e : errors) j["errors"].push_back({{"name", e.name}, {"stack", e.stack}});
  // A message cut inside a UTF-8 letter still makes a report.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string DeleteCh(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (ch != '\'' && ch != '"') out += ch;
  return out;
}

ReportAnswer ReportAnswer::Parse(std::string_view body) {
  std::vector<std::string_view> parts;
  // A semicolon inside the answer ends it: "7;;a;b" gives "7", "", "a" and "b", and "b" is
  // dropped.
  for (size_t start = 0;;) {
    size_t end = body.find(';', start);
    parts.push_back(body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Pads short replies so indexes 0 to 2 exist; an empty body still gives one empty part.
  parts.resize(std::max<size_t>(parts.size(), 3));

  ReportAnswer answer;
  if (!parts[0].empty()) {
    int id = 0;
    auto [end, ec] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), id);
    // The number must fill the whole part: "12x" or an overflow leaves 0.
    if (ec == std::errc() && end == parts[0].data() + parts[0].size()) answer.reportID = id;
  }
  answer.ignorebug = parts[1] == "ignorebug";
  answer.devanswer = std::string(parts[2]);
  return answer;
}

}  // namespace quillow

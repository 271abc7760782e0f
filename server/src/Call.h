#pragma once
// A request as the endpoints see it, and their answer.

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/src/FormFields.h"

namespace qserver {

struct Call {
  std::string path;
  FormFields fields;  // the form body of a POST, the query of a GET
  std::string address;
};

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  // Sent only after this wait (a failed log-in past its free ones); `hold` is kept
  // until then, so the wait also holds the check's place.
  std::chrono::milliseconds delay{0};
  std::shared_ptr<void> hold;
  // Which limit turned the request away or held it back, for the metrics; empty: none.
  std::string throttledBy;

  static Reply Text(std::string body, int status = 200) { return Reply{status, std::move(body)}; }
  static Reply Json(std::string body) { return Reply{200, std::move(body), "application/json; charset=utf-8"}; }
};

// Too many log-in checks for one login or address are running: come back later.
inline Reply TooManyLogins() {
  Reply reply = Reply::Text("too many log-in attempts for this account or address; try again later", 429);
  reply.throttledBy = "login";
  return reply;
}

// A limit of `what` (registrations, reports, the hashing queue) is reached for now.
inline Reply TooMany(std::string what) {
  Reply reply = Reply::Text("too many requests; try again later", 429);
  reply.throttledBy = std::move(what);
  return reply;
}

// Seconds since 1970, the server's timestamps.
inline std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A 400 naming the first of `names` that the request lacks, with `body` as its text
// (the endpoint's refusal word, where it has one); none when all are there.
inline std::optional<Reply> MissingField(const Call& call, std::initializer_list<std::string_view> names,
                                         std::string_view body = {}) {
  for (auto name : names) {
    if (!call.fields.Has(name)) {
      return Reply::Text(body.empty() ? "missing field \"" + std::string(name) + "\"" : std::string(body), 400);
    }
  }
  return std::nullopt;
}

}  // namespace qserver

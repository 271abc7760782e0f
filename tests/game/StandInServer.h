#pragma once
// A stand-in for the game server on 127.0.0.1 for the online tests of the game: it answers
// each path with a set body and status and records every request that arrives; the game
// harness is pointed at it for the test's length.
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/LoopbackHttpServer.h"
#include "game/online/EnvironmentVariables.h"
#include "harness/GameHarness.h"

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> fields;  // query values of a GET, form fields of a POST
};

class StandInServer {
 public:
  StandInServer() : savedUrl_(quillow::EnvironmentVariables::ServerUrl()) {
    auto answer = [this](const httplib::Request& req, httplib::Response& res,
                         std::map<std::string, std::string> fields) {
      std::lock_guard lock(mutex_);
      received_.push_back({req.method, req.path, std::move(fields)});
      auto it = answers_.find(req.path);
      res.status = it == answers_.end() ? 404 : it->second.second;
      res.set_content(it == answers_.end() ? "" : it->second.first, "text/plain");
    };
    http_.server().Get(".*", [answer](const httplib::Request& req, httplib::Response& res) {
      answer(req, res, {req.params.begin(), req.params.end()});
    });
    // A form is read here whole: the library's own form reading stops at 8 KiB, less than a
    // bug report with its save.
    http_.server().Post(
        ".*", [answer](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
          std::string body;
          read([&body](const char* data, size_t length) {
            body.append(data, length);
            return true;
          });
          httplib::Params params;
          httplib::detail::parse_query_text(body, params);
          answer(req, res, {params.begin(), params.end()});
        });
  }
  ~StandInServer() {
    http_.Stop();
    quillow::EnvironmentVariables::SetServerUrl(savedUrl_);
  }

  // Listens and becomes the game's server.
  bool Start() {
    if (!http_.Start()) return false;
    quillow::EnvironmentVariables::SetServerUrl(http_.Url());
    return true;
  }
  void Answer(const std::string& path, std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    answers_[path] = {std::move(body), status};
  }
  std::vector<ReceivedRequest> Received(const std::string& path = "") {
    std::lock_guard lock(mutex_);
    std::vector<ReceivedRequest> out;
    for (const auto& r : received_)
      if (path.empty() || r.path == path) out.push_back(r);
    return out;
  }

 private:
  std::string savedUrl_;
  std::mutex mutex_;
  std::map<std::string, std::pair<std::string, int>> answers_;
  std::vector<ReceivedRequest> received_;
  LoopbackHttpServer<> http_;
};

// Runs frames of no game time until `done()` holds (the answers come on the server's own
// thread, so real time passes between the frames); false when 20 s went by without it.
template <class Done>
bool FramesUntil(harness::GameHarness& h, Done done) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    h.Frames(1, 0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

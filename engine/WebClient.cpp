#include "engine/WebClient.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include <curl/curl.h>

#include "engine/WebRequest.h"

namespace engine {
namespace {

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

}  // namespace

WebClient::WebClient() {
  // libcurl's global set-up is done once for the process and never undone while it runs.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

WebClient::~WebClient() {
  // Requests that outlive the client end as failures rather than wait for ever.
  auto left = active_;
  for (WebRequest* r : left) {
    Remove(*r);
    r->Fail("The web client was shut down");
  }
  if (multi_) curl_multi_cleanup(Multi(multi_));
}

bool WebClient::Add(WebRequest& request) {
  if (!multi_ || curl_multi_add_handle(Multi(multi_), static_cast<CURL*>(request.handle())) != CURLM_OK) return false;
  active_.push_back(&request);
  request.client_ = this;
  return true;
}

void WebClient::Remove(WebRequest& request) {
  curl_multi_remove_handle(Multi(multi_), static_cast<CURL*>(request.handle()));
  std::erase(active_, &request);
  request.client_ = nullptr;
}

void WebClient::Poll() {
  if (active_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);

  std::vector<std::shared_ptr<WebRequest>> finished;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURLcode code = msg->data.result;
    char* owner = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
    auto* request = reinterpret_cast<WebRequest*>(owner);
    if (!request || std::find(active_.begin(), active_.end(), request) == active_.end()) continue;
    // Kept alive until its callbacks have run, even if one of them lets it go.
    finished.push_back(request->shared_from_this());
    Remove(*request);
    request->Finish(int(code));
  }
  // Callbacks run last: they may start or drop other requests.
  for (auto& request : finished) request->Complete();
}

}  // namespace engine

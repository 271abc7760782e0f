/*
 * Sends one chat message through the Telegram Bot API and sorts the outcome into the kinds the
 * caller acts on. The constructor checks the token and the base address, so SendMessage can join
 * them into a URL without escaping. Each call uses its own curl handle, collects the answer
 * through Collect and judges it by HTTP status and JSON body together. Failures of the transfer
 * come back in the BotAnswer and not as exceptions.
 */
#include "server/src/TelegramBot.h"

#include <memory>
#include <mutex>
#include <stdexcept>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "server/src/ServerConfig.h"

namespace qserver {

namespace {

// A bot token is the bot's number, a colon and letters, digits, '_' or '-'; anything else
// could change the request's path.
bool IsBotToken(const std::string& token) {
  // At least one character is needed on each side of the colon, and the whole token may have 256
  // bytes at most.
  const auto colon = token.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == token.size() || token.size() > 256) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(token[i]);
    // Only the first colon is let through: "12:ab" passes, while "12:a:b" fails at its second
    // colon.
    if (i < colon ? !std::isdigit(c) : !(std::isalnum(c) || c == '_' || c == '-' || (i == colon))) return false;
  }
  return true;
}

// The host of "scheme://host[:port]/...", without brackets around an IPv6 address.
std::string HostOf(const std::string& url) {
  const auto start = url.find("://") + 3;
  std::string rest = url.substr(start, url.find('/', start) - start);
  if (!rest.empty() && rest.front() == '[') return rest.substr(1, rest.find(']') - 1);
  return rest.substr(0, rest.find(':'));
}

// Curl takes a return value other than the byte count as a write error, so 0 aborts the transfer
// and SendMessage reports no status. The size is tested before appending, so the body can pass
// 65536 by one chunk.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
  auto* body = static_cast<std::string*>(out);
  // Telegram's answers are small; a stand-in that talks on is cut off.
  if (body->size() > 65536) return 0;
  body->append(data, size * count);
  return size * count;
}

// curl_global_init has to come before the first handle, and call_once keeps bots made on several
// threads from running it twice.
void StartCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

TelegramBot::TelegramBot(std::string apiBase, std::string token)
    : apiBase_(std::move(apiBase)), token_(std::move(token)) {
  while (!apiBase_.empty() && apiBase_.back() == '/') apiBase_.pop_back();
  if (!IsBotToken(token_)) throw std::invalid_argument("the Telegram bot token is not of the form NUMBER:LETTERS");
  const bool https = apiBase_.starts_with("https://");
  const bool http = apiBase_.starts_with("http://");
  if (!https && !http) throw std::invalid_argument("the Telegram API address must be an https:// URL");
  if (http && !IsLoopbackHost(HostOf(apiBase_))) {
    throw std::invalid_argument("the Telegram API is reached over https only (plain http to loopback addresses)");
  }
  StartCurl();
}

BotAnswer TelegramBot::SendMessage(const std::string& chatId, const std::string& text) const {
  // The defaults, Transient and status 0, are what the early returns below hand back, so a request
  // that got no full answer counts as worth repeating.
  BotAnswer answer;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    answer.reason = "curl could not start";
    return answer;
  }
  const std::string url = apiBase_ + "/bot" + token_ + "/sendMessage";
  // dump() throws on strings that are not valid UTF-8, so both arguments must be well-formed.
  const std::string body = nlohmann::json{{"chat_id", chatId}, {"text", text}}.dump();
  std::string received;
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  // Curl keeps pointers to the header list and the body without copying them, so both must live
  // until curl_easy_perform has returned.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, curl_slist_free_all);
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed, so the token in the path is not sent on to another address; a 3xx
  // status ends in the last branch as Transient.
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for its timeouts, which would be a hazard in a program with
  // several threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
  // The limit covers the whole request, including the up to 5 seconds allowed for connecting.
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 15000L);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
  const CURLcode code = curl_easy_perform(handle);
  if (code != CURLE_OK) {
    // curl_easy_strerror names the kind of failure only, never the URL.
    answer.reason = curl_easy_strerror(code);
    return answer;
  }
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  answer.status = static_cast<int>(status);
  // Parsing without exceptions turns a body that is not JSON into a discarded value, which fails
  // each is_object() test below and leaves the status to decide.
  const auto parsed = nlohmann::json::parse(received, nullptr, false);
  if (parsed.is_object() && parsed.contains("description") && parsed["description"].is_string()) {
    answer.reason = parsed["description"].get<std::string>().substr(0, 200);
  } else {
    answer.reason = "HTTP " + std::to_string(status);
  }
  // A 200 counts as delivered only with "ok": true in the body; otherwise it falls to the last
  // branch and is Transient.
  if (status == 200 && parsed.is_object() && parsed.value("ok", false)) {
    answer.kind = BotAnswer::Kind::Delivered;
  } else if (status == 429) {
    // 429 and the token errors have to be tested before the general 4xx range, which would class
    // them as Refused.
    answer.kind = BotAnswer::Kind::Transient;
    if (parsed.is_object() && parsed.contains("parameters") && parsed["parameters"].is_object() &&
        parsed["parameters"].contains("retry_after") && parsed["parameters"]["retry_after"].is_number_integer()) {
      answer.retryAfter = parsed["parameters"]["retry_after"].get<std::int64_t>();
    }
  } else if (status == 401 || status == 404) {
    // Telegram answers an unknown token with 401 (and 404 for a malformed one).
    answer.kind = BotAnswer::Kind::BadToken;
  } else if (status >= 400 && status < 500) {
    answer.kind = BotAnswer::Kind::Refused;
  } else {
    answer.kind = BotAnswer::Kind::Transient;
  }
  return answer;
}

}  // namespace qserver

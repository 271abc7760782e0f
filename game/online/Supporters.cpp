/*
 * Fetches the supporters list and keeps it in static state that the window can read at any time.
 * LoadSubscribersData starts the Load routine, which requests the list, parses it and then tells
 * either the data listeners or the error listeners. A failed load leaves hasData false, so a later
 * call tries again.
 */
#include "game/online/Supporters.h"

#include <cstdint>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Log.h"
#include "game/online/ServerRequest.h"

namespace quillow {

using engine::Log;
using nlohmann::json;

namespace {

// Returns the fallback for a missing key or a value of another type, so one bad field never costs
// the whole answer. An int must be a JSON integer: 5.0 gives the fallback, while a float field
// takes 5 as well.
template <class T>
T Read(const json& j, const char* key, T fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->get<bool>() : fallback;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return it->is_string() ? it->get<std::string>() : fallback;
  } else if constexpr (std::is_same_v<T, int>) {
    if (!it->is_number_integer()) return fallback;
    const auto v = it->get<long long>();
    return v < INT32_MIN || v > INT32_MAX ? fallback : int(v);
  } else {
    return it->is_number() ? it->get<T>() : fallback;
  }
}

}  // namespace

std::optional<BoostyResponse> BoostyResponse::Parse(std::string_view text, std::string* error) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = j.is_discarded() ? "the answer is no JSON" : "the answer is no JSON object";
    return std::nullopt;
  }
  BoostyResponse r;
  if (auto it = j.find("data"); it != j.end() && it->is_array())
    for (const json& s : *it) {
      // An entry that is no object is dropped, so data can hold fewer entries than total, which is
      // the server's own number.
      if (!s.is_object()) continue;
      r.data.push_back({Read<std::string>(s, "username", ""), Read<float>(s, "payments", 0.0f),
                        Read<int>(s, "boosty_id", 0), Read<bool>(s, "subscribed", false)});
    }
  r.total = Read<int>(j, "total", 0);
  r.source = Read<std::string>(j, "source", "");
  r.cache_expires_in = Read<int>(j, "cache_expires_in", 0);
  return r;
}

std::string BoostyManager::BOOSTY_URL() { return ServerRequest::SupportersUrl(); }

void BoostyManager::LoadSubscribersData(engine::Component& runner) {
  if (isLoading || hasData) return;
  runner.StartCoroutine(Load());
}

void BoostyManager::Reset() {
  lastResponse.reset();
  isLoading = false;
  hasData = false;
  OnDataLoaded.clear();
  OnLoadError.clear();
}

void BoostyManager::RaiseError(const std::string& error) {
  Log::Error("BoostyManager: " + error);
  // Goes through a copy, so a listener may add or remove listeners while it is being called.
  for (const ErrorListener& listener : std::vector<ErrorListener>(OnLoadError)) listener(error);
}

engine::Routine BoostyManager::Load() {
  // 5. However the routine ends, also when its host goes away while it waits.
  struct Done {
    ~Done() { isLoading = false; }
  } done;
  // 1.
  isLoading = true;
  auto request = ServerRequest::Get(BOOSTY_URL());
  co_await request;
  if (ServerRequest::Failed(*request)) {
    // 4.
    RaiseError("Ошибка загрузки: " + request->error());
    co_return;
  }
  // 2.
  std::string problem;
  std::optional<BoostyResponse> response = BoostyResponse::Parse(request->text(), &problem);
  if (!response) {
    // 3.
    RaiseError("Ошибка парсинга JSON: " + problem);
    co_return;
  }
  lastResponse = std::move(response);
  hasData = true;
  // Cleared before the listeners run, since the guard object does it only when the routine ends; a
  // listener thus sees a finished load.
  isLoading = false;
  Log::Info("BoostyManager: Загружено " + std::to_string(lastResponse->total) + " подписчиков");
  // The listeners get a copy, which stays valid even if one of them calls Reset and empties
  // lastResponse.
  const BoostyResponse shown = *lastResponse;
  for (const DataListener& listener : std::vector<DataListener>(OnDataLoaded)) listener(shown);
}

}  // namespace quillow

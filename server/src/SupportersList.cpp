/*
 * Turns the operator's JSON into the finished text the game receives. FromJson accepts two shapes,
 * checks each entry, rebuilds it with four known fields and serializes the result once, so later
 * calls to Answer only hand out the stored string. Load adds the file handling around it.
 */
#include "server/src/SupportersList.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "server/src/TextRules.h"

namespace qserver {

namespace {

// The game fetches the list once per run, so any value serves; an hour says it is not live.
constexpr int kCacheSeconds = 3600;

}  // namespace

SupportersList SupportersList::Load(const std::string& path) {
  if (path.empty()) return FromJson("[]");
  return LoadFile(path, [](const std::string& text) { return FromJson(text); });
}

SupportersList SupportersList::FromJson(const std::string& text) {
  auto root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) throw std::runtime_error("not JSON");
  // An object without "data" stays an object and is refused by the array check below.
  if (root.is_object() && root.contains("data")) root = root["data"];
  if (!root.is_array()) throw std::runtime_error("expected a list of supporters");

  nlohmann::ordered_json data = nlohmann::ordered_json::array();
  for (const auto& item : root) {
    if (!item.is_object() || !item.contains("username") || !item["username"].is_string()) {
      throw std::runtime_error("every supporter needs a \"username\"");
    }
    // The default stands in only for an absent key; a value of the wrong type makes value() throw,
    // and the whole list is refused.
    const auto payments = item.value("payments", 0.0);
    // ordered_json keeps the fields in the order they are set here, where plain json would sort
    // them by name.
    nlohmann::ordered_json supporter;
    supporter["username"] = item["username"];
    supporter["payments"] = payments;
    supporter["boosty_id"] = item.value("boosty_id", std::int64_t{0});
    supporter["subscribed"] = item.value("subscribed", false);
    data.push_back(std::move(supporter));
  }
  SupportersList list;
  list.size_ = data.size();
  nlohmann::ordered_json answer;
  answer["data"] = std::move(data);
  answer["total"] = list.size_;
  answer["source"] = "quillow-server";
  answer["cache_expires_in"] = kCacheSeconds;
  list.answer_ = answer.dump();
  return list;
}

}  // namespace qserver

#pragma once
// Every content description the game knows, read from the content table. Each entry names
// its kind ("TextureDownloadableContent", ...); kinds register how they are made.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/content/DownloadableContent.h"

namespace quillow {

class DownloadableContentGroup {
 public:
  using Maker = std::function<std::shared_ptr<BaseDownloadableContent>(const nlohmann::json& entry)>;

  // A null entry, or one of an unknown kind, stays an empty slot (the preloader warns of it).
  std::vector<std::shared_ptr<BaseDownloadableContent>> contents;

  // Reads {"contents": [{"type": KIND, "name": ..., "contentId": ..., "asset": REFERENCE}, ...]}.
  static std::shared_ptr<DownloadableContentGroup> FromJson(const nlohmann::json& group);
  static void RegisterKind(const std::string& type, Maker maker);

  // Fills the fields every kind shares from a table entry.
  template <class T>
  static void ReadCommon(const nlohmann::json& entry, DownloadableContent<T>& content) {
    ReadCommonFields(entry, content.name, content.contentId, content._assetReference.assetGuid);
  }

 private:
  static void ReadCommonFields(const nlohmann::json& entry, std::string& name, std::string& contentId,
                               std::string& asset);
};

}  // namespace quillow

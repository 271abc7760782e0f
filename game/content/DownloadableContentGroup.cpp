#include "game/content/DownloadableContentGroup.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "game/content/PlainContentKinds.h"

namespace quillow {
namespace {

template <class Kind>
std::shared_ptr<BaseDownloadableContent> Make(const nlohmann::json& entry) {
  auto content = std::make_shared<Kind>();
  DownloadableContentGroup::ReadCommon(entry, *content);
  return content;
}

std::map<std::string, DownloadableContentGroup::Maker>& Kinds() {
  static std::map<std::string, DownloadableContentGroup::Maker> kinds{
      {"TextureDownloadableContent", Make<TextureDownloadableContent>},
      {"AudioClipDownloadableContent", Make<AudioClipDownloadableContent>},
  };
  return kinds;
}

std::string Text(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void DownloadableContentGroup::RegisterKind(const std::string& type, Maker maker) { Kinds()[type] = std::move(maker); }

void DownloadableContentGroup::ReadCommonFields(const nlohmann::json& entry, std::string& name, std::string& contentId,
                                                std::string& asset) {
  if (!entry.is_object()) return;
  name = Text(entry, "name");
  contentId = Text(entry, "contentId");
  asset = Text(entry, "asset");
}

std::shared_ptr<DownloadableContentGroup> DownloadableContentGroup::FromJson(const nlohmann::json& group) {
  if (!group.is_object() || !group.contains("contents") || !group["contents"].is_array()) return nullptr;
  auto result = std::make_shared<DownloadableContentGroup>();
  for (const auto& entry : group["contents"]) {
    std::shared_ptr<BaseDownloadableContent> content;
    if (entry.is_object()) {
      std::string type = Text(entry, "type");
      auto kind = Kinds().find(type);
      if (kind != Kinds().end())
        content = kind->second(entry);
      else
        engine::Log::Error("Unknown content kind: " + type);
    }
    result->contents.push_back(std::move(content));
  }
  return result;
}

}  // namespace quillow

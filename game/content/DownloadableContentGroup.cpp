/*
 * Turns the content table into typed content objects. FromJson looks up each entry's "type" in the
 * map behind Kinds, and the maker found there creates the object; the built-in makers fill the
 * shared fields through ReadCommon first and then the kind's own through ReadOwn. RegisterKind
 * adds to the same map, so it has to run before a table that needs the new kind is read. The field
 * readers are lenient: a missing or wrongly typed value becomes a default instead of an error.
 */
#include "game/content/DownloadableContentGroup.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Material.h"
#include "game/content/DataKinds.h"
#include "game/content/FontDownloadableContent.h"
#include "game/content/LocalizedTextureDownloadableContent.h"
#include "game/content/PictureKinds.h"
#include "game/content/PlainContentKinds.h"
#include "game/content/RoomObjectKinds.h"
#include "game/content/SpecialTimeDownloadableContent.h"

namespace quillow {
namespace {

// A missing key, a null and a number all give an empty string, so callers cannot tell an absent
// text from an empty one.
std::string Text(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only JSON integers count: 3 is taken, while 3.0 and "3" give the fallback.
int Number(const nlohmann::json& entry, const char* key, int fallback = 0) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// Keeps the array's order and skips items that are not strings: ["a", 5, "b"] gives "a" and "b".
std::vector<std::string> Texts(const nlohmann::json& entry, const char* key) {
  std::vector<std::string> result;
  if (auto it = entry.find(key); it != entry.end() && it->is_array())
    for (auto& item : *it)
      if (item.is_string()) result.push_back(item.get<std::string>());
  return result;
}

// What a kind reads beyond the shared fields; nothing for most.
template <class Kind>
void ReadOwn(const nlohmann::json&, Kind&) {}

// T is deduced from the base class of the kind passed in, so this accepts only kinds derived from
// RoomObjectDownloadableContent.
template <class T>
void ReadRoomObject(const nlohmann::json& entry, RoomObjectDownloadableContent<T>& content) {
  content.instanceName = Text(entry, "instanceName");
}

// The ReadOwn specializations have to stand above Kinds, because naming Make for a kind there
// instantiates the ReadOwn it calls. A kind without a specialization still compiles: it gets the
// empty template, and fields of its own keep their initial values.
template <>
void ReadOwn(const nlohmann::json& entry, AnimalDownloadableContent<>& c) {
  ReadRoomObject(entry, c);
  c.animalId = Number(entry, "animalId");
  c.skin = Number(entry, "skin");
  c.animalName = Text(entry, "animalName");
}
template <>
void ReadOwn(const nlohmann::json& entry, AquariumDownloadableContent<>& c) {
  ReadRoomObject(entry, c);
}
template <>
void ReadOwn(const nlohmann::json& entry, ChairDownloadableContent<>& c) {
  ReadRoomObject(entry, c);
  c._chairId = Number(entry, "_chairId");
}
template <>
void ReadOwn(const nlohmann::json& entry, CoffeeMachineDownloadableContent<>& c) {
  ReadRoomObject(entry, c);
}
template <>
void ReadOwn(const nlohmann::json& entry, LampDownloadableContent<>& c) {
  ReadRoomObject(entry, c);
  c._lampId = Number(entry, "_lampId");
}
template <>
void ReadOwn(const nlohmann::json& entry, PCDownloadableContent<>& c) {
  ReadRoomObject(entry, c);
  c._pcId = Number(entry, "_pcId");
}
template <>
void ReadOwn(const nlohmann::json& entry, PlantDownloadableContent<>& c) {
  ReadRoomObject(entry, c);
}
template <>
void ReadOwn(const nlohmann::json& entry, CarpetDownloadableContent& c) {
  c._carpetId = Number(entry, "_carpetId");
}
template <>
void ReadOwn(const nlohmann::json& entry, ClockBundleDownloadableContent& c) {
  c._clockId = Number(entry, "_clockId");
}
template <>
void ReadOwn(const nlohmann::json& entry, ClothesDownloadableContent& c) {
  c._clothesId = Number(entry, "_clothesId");
}
template <>
void ReadOwn(const nlohmann::json& entry, FigureDownloadableContent& c) {
  c._figureId = Number(entry, "_figureId");
  // When the key is absent or not an object, customMaterial keeps its initial value.
  if (auto it = entry.find("customMaterial"); it != entry.end() && it->is_object())
    c.customMaterial = engine::ReadMaterial(*it);
}
template <>
void ReadOwn(const nlohmann::json& entry, FontDownloadableContent& c) {
  // With both lists empty IsNeedFor is false for every language, so such a font is not preloaded.
  c._languages = Texts(entry, "_languages");
  c._notLanguages = Texts(entry, "_notLanguages");
}
template <>
void ReadOwn(const nlohmann::json& entry, PillowDownloadableContent& c) {
  // A pillow without an id gets 1, while the other kinds' ids fall back to 0.
  c._pillowId = Number(entry, "_pillowId", 1);
}
template <>
void ReadOwn(const nlohmann::json& entry, PosterDownloadableContent& c) {
  c._posterId = Number(entry, "_posterId");
}
template <>
void ReadOwn(const nlohmann::json& entry, WallpaperDownloadableContent& c) {
  c._wallId = Number(entry, "_wallId");
}

// A picture of a localized one: named after it and its language, so that each has its
// own cache key.
std::shared_ptr<TextureDownloadableContent> LocalizedPicture(const std::string& owner, const std::string& suffix,
                                                             const std::string& asset) {
  // ChooseFor skips null pictures, so an entry without an asset lets the next choice through
  // instead of winning with an empty reference.
  if (asset.empty()) return nullptr;
  auto picture = std::make_shared<TextureDownloadableContent>();
  // Owner "Sign" and suffix "en" give "Sign.en" as both name and contentId.
  picture->name = owner + "." + suffix;
  picture->contentId = picture->name;
  picture->_assetReference.assetGuid = asset;
  return picture;
}

template <>
void ReadOwn(const nlohmann::json& entry, LocalizedTextureDownloadableContent& c) {
  if (auto it = entry.find("_localizedTextures"); it != entry.end() && it->is_array()) {
    for (auto& item : *it) {
      if (!item.is_object()) continue;
      LocalizedTextureEntry e;
      e.languageName = Text(item, "languageName");
      // The word "neutral" goes only into the picture's name. The entry's languageName stays
      // empty, which is what ChooseFor looks for in its second pass.
      e.textureContent =
          LocalizedPicture(c.name, e.languageName.empty() ? "neutral" : e.languageName, Text(item, "textureContent"));
      c._localizedTextures.push_back(std::move(e));
    }
  }
  // Read even when the list is missing, so a content with nothing but a fallback shows that
  // picture in every language.
  c._fallbackTexture = LocalizedPicture(c.name, "fallback", Text(entry, "_fallbackTexture"));
}

// {"_conditionType": "Or", "_conditions": [{"type": "More", "value": 350}, ...]}
template <>
void ReadOwn(const nlohmann::json& entry, SpecialTimeDownloadableContent& c) {
  using Condition = SpecialTimeDownloadableContent::Condition;
  ReadRoomObject(entry, c);
  std::string type = Text(entry, "_conditionType");
  // The match is exact: a missing type, "or" and "And" all end up as And.
  c._conditionType = type == "Or" ? SpecialTimeDownloadableContent::ConditionType::Or
                                  : SpecialTimeDownloadableContent::ConditionType::And;
  if (auto it = entry.find("_conditions"); it != entry.end() && it->is_array()) {
    for (auto& item : *it) {
      if (!item.is_object()) continue;
      std::string kind = Text(item, "type");
      Condition condition;
      if (kind == "More")
        condition.type = Condition::Type::More;
      else if (kind == "Less")
        condition.type = Condition::Type::Less;
      else if (kind == "Equal")
        condition.type = Condition::Type::Equal;
      else {
        // Only this condition is dropped; the content keeps the others and is still made.
        engine::Log::Error("Content " + c.name + " has a day condition of unknown type: " + kind);
        continue;
      }
      // A condition without an integer value compares with 0.
      condition.value = Number(item, "value");
      c._conditions.push_back(condition);
    }
  }
}

// The shared fields have to be read before ReadOwn, because localized pictures build their names
// from the content's name and the day condition error prints it.
template <class Kind>
std::shared_ptr<BaseDownloadableContent> Make(const nlohmann::json& entry) {
  auto content = std::make_shared<Kind>();
  DownloadableContentGroup::ReadCommon(entry, *content);
  ReadOwn(entry, *content);
  return content;
}

// The map is a local static, built on the first call, so RegisterKind works even when it is called
// while other globals are still being initialized. It is returned by reference so that added kinds
// stay in it.
std::map<std::string, DownloadableContentGroup::Maker>& Kinds() {
  static std::map<std::string, DownloadableContentGroup::Maker> kinds{
      {"AnimalDownloadableContent", Make<AnimalDownloadableContent<>>},
      {"AquariumDownloadableContent", Make<AquariumDownloadableContent<>>},
      {"AudioClipDownloadableContent", Make<AudioClipDownloadableContent>},
      {"TextureDownloadableContent", Make<TextureDownloadableContent>},
      {"CarpetDownloadableContent", Make<CarpetDownloadableContent>},
      {"ChairDownloadableContent", Make<ChairDownloadableContent<>>},
      {"ClockBundleDownloadableContent", Make<ClockBundleDownloadableContent>},
      {"ClothesDownloadableContent", Make<ClothesDownloadableContent>},
      {"CoffeeMachineDownloadableContent", Make<CoffeeMachineDownloadableContent<>>},
      {"FigureDownloadableContent", Make<FigureDownloadableContent>},
      {"FontDownloadableContent", Make<FontDownloadableContent>},
      {"GoldToiletAudioClipDownloadableContent", Make<GoldToiletAudioClipDownloadableContent>},
      {"GoldToiletlDownloadableContent", Make<GoldToiletlDownloadableContent>},
      {"HologramPreferenceDownloadableContent", Make<HologramPreferenceDownloadableContent>},
      {"LampDownloadableContent", Make<LampDownloadableContent<>>},
      {"LocalizedTextureDownloadableContent", Make<LocalizedTextureDownloadableContent>},
      {"PCDownloadableContent", Make<PCDownloadableContent<>>},
      {"PillowDownloadableContent", Make<PillowDownloadableContent>},
      {"PlantDownloadableContent", Make<PlantDownloadableContent<>>},
      {"PosterDownloadableContent", Make<PosterDownloadableContent>},
      {"SpecialTimeDownloadableContent", Make<SpecialTimeDownloadableContent>},
      {"SpriteDownloadableContent", Make<SpriteDownloadableContent>},
      {"WallpaperDownloadableContent", Make<WallpaperDownloadableContent>},
  };
  return kinds;
}

}  // namespace

// A type that is already known gets the new maker, built-in kinds included; contents made earlier
// are not touched.
void DownloadableContentGroup::RegisterKind(const std::string& type, Maker maker) { Kinds()[type] = std::move(maker); }

// For an object, all three outputs are overwritten, with an empty string where a key is missing.
// Any other entry leaves them as they were.
void DownloadableContentGroup::ReadCommonFields(const nlohmann::json& entry, std::string& name, std::string& contentId,
                                                std::string& asset) {
  if (!entry.is_object()) return;
  name = Text(entry, "name");
  contentId = Text(entry, "contentId");
  asset = Text(entry, "asset");
}

std::shared_ptr<DownloadableContentGroup> DownloadableContentGroup::FromJson(const nlohmann::json& group) {
  // The order of the checks matters: indexing a const object with a missing key is not allowed, so
  // contains has to come before the lookup.
  if (!group.is_object() || !group.contains("contents") || !group["contents"].is_array()) return nullptr;
  auto result = std::make_shared<DownloadableContentGroup>();
  for (const auto& entry : group["contents"]) {
    std::shared_ptr<BaseDownloadableContent> content;
    // An entry that is not an object leaves a null slot without a log line; an unknown or missing
    // type is logged as well.
    if (entry.is_object()) {
      std::string type = Text(entry, "type");
      auto kind = Kinds().find(type);
      if (kind != Kinds().end())
        content = kind->second(entry);
      else
        engine::Log::Error("Unknown content kind: " + type);
    }
    // Pushed even when null, so that positions match the table: three entries with an unknown
    // second one give content, null, content.
    result->contents.push_back(std::move(content));
  }
  return result;
}

}  // namespace quillow

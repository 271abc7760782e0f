/*
 * Reads clothes and mask placements from JSON and places objects by the face accessory in use.
 * ClothesFromAsset is the entry for a whole asset: it starts a chain in which each from_json fills
 * its own struct and hands nested arrays and objects to the from_json of their type. Absent keys
 * fall back to defaults, so a sparse asset still reads, while a scalar of the wrong type throws.
 * Both Set methods write local transforms, and the one for positions takes its index from shop
 * entry 7 through CurrentFaceIndex.
 */
#include "game/presentation/ClothesData.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/text/TextFormat.h"

namespace quillow {

namespace {

// Extra elements are ignored, so [1, 2, 3] reads as (1, 2); an element that is not a number
// throws.
glm::vec2 ClothesVec2(const nlohmann::json& j, const char* key, glm::vec2 fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() < 2) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

glm::vec3 ClothesVec3(const nlohmann::json& j, const char* key, glm::vec3 fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() < 3) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Gives nullptr for an empty name or a non-string, which callers treat as "no picture here".
engine::TexturePtr ClothesSprite(const nlohmann::json& j) {
  if (!j.is_string() || j.get<std::string>().empty()) return nullptr;
  return std::make_shared<engine::Texture>(engine::Texture{j.get<std::string>()});
}

template <class T>
void List(const nlohmann::json& j, const char* key, std::vector<T>& into) {
  // A present array replaces the contents of `into`; otherwise `into` stays as it was.
  if (auto it = j.find(key); it != j.end() && it->is_array()) it->get_to(into);
}

std::string FormatVec2(glm::vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", double(v.x), double(v.y));
  return buf;
}

}  // namespace

// The first state wins if a name occurs twice. The pointer leads into posStates, so it lasts only
// as long as this object and its unchanged list.
const ClothesStateForPos* ClothesData::StateFor(const std::string& posName) const {
  for (auto& s : posStates)
    if (s.posName == posName) return &s;
  return nullptr;
}

int CurrentFaceIndex() {
  Cont* c = Cont::use();
  // Entry 7 exists only from a size of 8 upwards.
  if (!c || !c->data.shop || c->data.shop->size() <= 7) return 0;
  return (*c->data.shop)[7].cUse;
}

void ClothesObjPosData::Set(engine::GameObject* obj) const {
  if (!obj || positions.empty()) return;
  const int face = CurrentFaceIndex();
  // With three positions, face 2 takes positions[2], while 3 or -1 takes positions[0].
  const glm::vec2 p = face >= 0 && size_t(face) < positions.size() ? positions[size_t(face)] : positions[0];
  engine::Log::Info(FormatText("Set {0} position to {1}, Cont.use.data.shop[7].cUse: {2}",
                               {obj->name, FormatVec2(p), std::to_string(face)}));
  obj->transform.localPosition = {p.x, p.y, 0.0f};
}

void MaskPreference::Set(engine::Transform& t) const {
  t.localPosition = {pos.x, pos.y, 0.0f};
  t.SetLocalEulerAngles(rot);
  t.localScale = scale;
}

void from_json(const nlohmann::json& j, AdditionalObjectData& d) {
  d.hierarchyPath = j.value("hierarchyPath", std::string{});
  if (auto it = j.find("sprite"); it != j.end()) d.sprite = ClothesSprite(*it);
  d.orderInLayer = j.value("orderInLayer", 0);
  d.localPosition = ClothesVec3(j, "localPosition", glm::vec3{0.0f});
  d.localRotation = ClothesVec3(j, "localRotation", glm::vec3{0.0f});
  d.localScale = ClothesVec3(j, "localScale", glm::vec3{1.0f});
  d.hasPlayerTitle = j.value("hasPlayerTitle", false);
}

void from_json(const nlohmann::json& j, AdditionalObjectDataMain& d) {
  // The cast selects the base overload; without it this function would call itself for ever.
  from_json(j, static_cast<AdditionalObjectData&>(d));
  List(j, "childObjects", d.childObjects);
}

void from_json(const nlohmann::json& j, SpriteLayerData& d) {
  d.hierarchyPath = j.value("hierarchyPath", std::string{});
  d.layer = j.value("layer", 0);
}

void from_json(const nlohmann::json& j, ClothesObjPosData& d) {
  // A pair that is too short takes up no index: [[1, 2], [3], [4, 5]] gives two positions, with
  // (4, 5) at index 1.
  d.positions.clear();
  if (auto it = j.find("positions"); it != j.end() && it->is_array())
    for (auto& p : *it)
      if (p.is_array() && p.size() >= 2) d.positions.push_back({p[0].get<float>(), p[1].get<float>()});
}

void from_json(const nlohmann::json& j, MaskObjectData& d) {
  d.hierarchyPath = j.value("hierarchyPath", std::string{});
  d.orderInLayer = j.value("orderInLayer", 0);
  if (auto it = j.find("objPosData"); it != j.end() && it->is_object()) it->get_to(d.objPosData);
}

void from_json(const nlohmann::json& j, ClothesStateForPos& d) {
  d.posName = j.value("posName", std::string{});
  List(j, "additionalObjects", d.additionalObjects);
  List(j, "spriteLayers", d.spriteLayers);
  // Null pictures are kept as entries, so that tex[i] still belongs to body part i.
  d.tex.clear();
  if (auto it = j.find("tex"); it != j.end() && it->is_array())
    for (auto& t : *it) d.tex.push_back(ClothesSprite(t));
  // Without a maskObject the path stays empty, and PlayerPos::ApplyMask then does nothing.
  if (auto it = j.find("maskObject"); it != j.end() && it->is_object()) it->get_to(d.maskObject);
}

void from_json(const nlohmann::json& j, ClothesData& d) {
  d.clothesName = j.value("clothesName", std::string{});
  List(j, "posStates", d.posStates);
}

void from_json(const nlohmann::json& j, MaskPreference& d) {
  d.pos = ClothesVec2(j, "pos", glm::vec2{0.0f});
  d.rot = ClothesVec3(j, "rot", glm::vec3{0.0f});
  d.scale = ClothesVec3(j, "scale", glm::vec3{1.0f});
}

std::shared_ptr<ClothesData> ClothesFromAsset(const nlohmann::json& data, const std::string& reference) {
  try {
    auto clothes = std::make_shared<ClothesData>();
    // A throw anywhere in the chain drops the half-filled object, so callers get complete clothes
    // or nullptr.
    data.get_to(*clothes);
    return clothes;
  } catch (const std::exception& ex) {
    engine::Log::Error("Clothes asset " + reference + " is damaged: " + ex.what());
    return nullptr;
  }
}

}  // namespace quillow

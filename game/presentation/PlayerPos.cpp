/*
 * Applies clothes, a face accessory and the mask to the objects of one body variant. Configure
 * stores paths, and Resolve turns them into renderers at the first call of a setter, whichever
 * comes first. SetClothes keeps its data, so that SetFace can place the clothes' mask object
 * again. Extra objects are found or created by path and later hidden rather than destroyed, so
 * clothes put on again reuse them.
 */
#include "game/presentation/PlayerPos.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "game/data/ContentRecords.h"
#include "game/life/Player.h"
#include "game/presentation/PlayerTitle.h"

namespace quillow {

namespace {

engine::SpriteRenderer* SpriteAt(const std::string& path) {
  if (path.empty()) return nullptr;
  engine::GameObject* o = engine::GameObject::FindByPath(path);
  return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}

engine::SpriteRenderer* EnsureSprite(engine::GameObject* o) {
  if (auto* r = o->GetComponent<engine::SpriteRenderer>()) return r;
  return o->AddComponent<engine::SpriteRenderer>();
}

}  // namespace

void PlayerPos::Configure(const nlohmann::json& fields) {
  ReadField(fields, "posId", posId);
  ReadField(fields, "sprites", spritePaths_);
  ReadField(fields, "face", facePath_);
  ReadField(fields, "mask", maskPath_);
  std::vector<std::string> faceNames;
  ReadField(fields, "faces", faceNames);
  faces.clear();
  // An empty name becomes a null entry, so the later faces keep their index.
  for (auto& n : faceNames)
    faces.push_back(n.empty() ? nullptr : std::make_shared<engine::Texture>(engine::Texture{n}));
  ReadField(fields, "maskPref", maskPref);
  // Makes the next use look up the new paths.
  resolved_ = false;
}

void PlayerPos::Resolve() {
  if (resolved_) return;
  // The lookup happens once, even if some paths find nothing; only another Configure repeats it.
  resolved_ = true;
  object = gameObject();
  sprites.clear();
  // Missing parts stay in the list as nullptr, which keeps sprites[i] in step with tex[i].
  for (auto& p : spritePaths_) sprites.push_back(SpriteAt(p));
  face = SpriteAt(facePath_);
  mask = SpriteAt(maskPath_);
}

engine::Transform* PlayerPos::FindObjectInHierarchy(const std::string& path) {
  Resolve();
  if (path.empty() || !object) return nullptr;
  engine::GameObject* at = object;
  size_t start = 0;
  // For "body/hat", start 0 gives "body", start 5 gives "hat", and start 9 is past the size of 8
  // and ends the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(start, end - start);
    engine::GameObject* next = nullptr;
    for (auto& child : at->children())
      if (child->name == name && !child->destroyed()) {
        next = child.get();
        break;
      }
    if (!next) next = at->CreateChild(name);  // an empty object: zero position, no rotation, unit scale
    at = next;
    start = end + 1;
  }
  return &at->transform;
}

void PlayerPos::ApplyAdditional(const AdditionalObjectData& d) {
  engine::Transform* t = FindObjectInHierarchy(d.hierarchyPath);
  if (!t) return;
  engine::GameObject* o = t->gameObject();
  // Remembered so that the next SetClothes can hide it.
  currentActiveAdditionals.push_back(o);
  engine::SpriteRenderer* r = EnsureSprite(o);
  r->sprite = d.sprite;
  // The extra picture is drawn like the body part it hangs on.
  for (engine::GameObject* up = o->parent(); up; up = up->parent())
    if (auto* ancestor = up->GetComponent<engine::SpriteRenderer>()) {
      r->SetSharedMaterial(ancestor->sharedMaterial());
      break;
    }
  r->sortingOrder = d.orderInLayer;
  t->localPosition = d.localPosition;
  t->SetLocalEulerAngles(d.localRotation);
  t->localScale = d.localScale;
  // A reused object may already have its title from an earlier dressing.
  if (d.hasPlayerTitle && !o->GetComponent<PlayerTitle>()) {
    auto* title = o->AddComponent<PlayerTitle>();
    if (Player* p = engine::Engine::Get().FindObjectOfType<Player>()) title->player = &p->transform();
  }
  o->SetActive(true);
}

void PlayerPos::ApplyMask(const ClothesStateForPos& state) {
  engine::Transform* t = FindObjectInHierarchy(state.maskObject.hierarchyPath);
  if (!t) return;
  EnsureSprite(t->gameObject())->sortingOrder = state.maskObject.orderInLayer;
  state.maskObject.objPosData.Set(t->gameObject());
}

void PlayerPos::SetClothes(std::shared_ptr<const ClothesData> clothesData) {
  Resolve();
  // Clothes without a state for this variant are still kept as current, but its pictures and
  // extras stay as they are.
  currentClothesData = std::move(clothesData);
  if (!currentClothesData) return;
  const ClothesStateForPos* state = currentClothesData->StateFor(posId);
  if (!state) return;
  // Goes as far as the shorter list; a null on either side leaves that body part's picture alone.
  for (size_t i = 0; i < sprites.size() && i < state->tex.size(); ++i)
    if (sprites[i] && state->tex[i]) sprites[i]->sprite = state->tex[i];
  // The old extras are hidden before the new ones are applied: an object used by both goes off and
  // on again, while the reverse order would leave it hidden.
  for (engine::GameObject* o : currentActiveAdditionals)
    if (o && !o->destroyed()) o->SetActive(false);
  currentActiveAdditionals.clear();
  for (auto& extra : state->additionalObjects) {
    ApplyAdditional(extra);
    // A child's path also starts at the variant's root, not at the extra it belongs to.
    for (auto& child : extra.childObjects) ApplyAdditional(child);
  }
  // Set after the extras, so a layer listed here overrides the order an extra gave the same
  // object.
  for (auto& layer : state->spriteLayers)
    if (engine::Transform* t = FindObjectInHierarchy(layer.hierarchyPath))
      EnsureSprite(t->gameObject())->sortingOrder = layer.layer;
  ApplyMask(*state);
}

void PlayerPos::SetFace(int v) {
  Resolve();
  // With three faces, 3 or -1 clears the picture, whereas the mask below falls back to placement
  // 0.
  if (face) face->sprite = v >= 0 && size_t(v) < faces.size() ? faces[size_t(v)] : nullptr;
  if (mask && !maskPref.empty()) {
    const size_t i = v >= 0 && size_t(v) < maskPref.size() ? size_t(v) : 0;
    maskPref[i].Set(mask->transform());
  }
  // The clothes' mask object sits by the face accessory too.
  if (currentClothesData)
    if (const ClothesStateForPos* state = currentClothesData->StateFor(posId)) ApplyMask(*state);
}

void PlayerPos::SetActiveMask(bool on) {
  Resolve();
  if (mask) mask->gameObject()->SetActive(on);
}

}  // namespace quillow

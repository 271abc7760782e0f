#pragma once
// What the room looks like this frame, before any pixel is touched: every shown sprite and
// mesh as a flat picture in the world (its four corners), its tint from the colours and the
// lights, and the order to paint them in. Kept free of SDL so the placing and the order can
// be checked without a window.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace app {

// Pictures are drawn at this many pixels of their file to one world unit.
inline constexpr float kPixelsPerUnit = 100.0f;

struct DrawItem {
  const engine::Renderer* renderer = nullptr;
  int sortingOrder = 0;
  float depth = 0.0f;      // the centre's distance in front of the camera
  std::string picture;     // the main texture's name; empty: a plain patch of colour
  engine::Color tint;      // material colour x sprite colour x light
  glm::vec2 offset{0.0f};  // the main texture's offset (a scrolling view slides by it)
  bool flipX = false;
  bool hologram = false;             // painted in the hologram look its material holds (it changes every frame)
  std::array<glm::vec3, 4> corners;  // world: bottom left, bottom right, top right, top left

  bool operator==(const DrawItem&) const = default;
};

// The size of a picture in pixels; {0, 0} while it is unknown (or missing).
using PictureSize = std::function<glm::vec2(const std::string& name)>;

// Back to front: the lower sorting order first, among equals the farther first; ties keep
// the order of the scene, so a picture laid over another in the file stays over it.
inline void SortBackToFront(std::vector<DrawItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth > b.depth;
  });
}

// How many pictures at the back of `now` are painted exactly as in `before`: a still camera
// keeps those in a picture of their own and paints only what changed in front of them.
inline size_t UnchangedPrefix(const std::vector<DrawItem>& before, const std::vector<DrawItem>& now) {
  size_t n = 0;
  while (n < before.size() && n < now.size() && before[n] == now[n]) ++n;
  return n;
}

// The light falling on a point: the ambient colour plus each shining light, fading to nothing
// at its range. Channels stop at 1 (a lit picture is never brighter than its file).
inline engine::Color LightAt(glm::vec3 point, engine::Color ambient, const std::vector<const engine::Light*>& lights) {
  glm::vec3 sum{ambient.r, ambient.g, ambient.b};
  for (const engine::Light* light : lights) {
    if (!light || light->range <= 0.0f) continue;
    float d = glm::length(point - light->transform().position());
    float fall = std::max(0.0f, 1.0f - d / light->range);
    sum += glm::vec3{light->color.r, light->color.g, light->color.b} * (light->intensity * fall * fall);
  }
  sum = glm::min(sum, glm::vec3(1.0f));
  return {sum.x, sum.y, sum.z, 1.0f};
}

namespace detail {
template <class Visit>
void ForEachShown(const engine::GameObject& object, const Visit& visit) {
  if (!object.activeSelf()) return;
  visit(object);
  for (auto& child : object.children()) ForEachShown(*child, visit);
}
}  // namespace detail

// Everything the camera should paint, sorted back to front. A sprite is its picture's size
// (pixels / kPixelsPerUnit; one unit square while the size is unknown), a mesh one unit
// square; both are centred on their object and placed by its whole transform, so scale,
// rotation (a floor lies flat) and parents count. Pictures behind the camera are left out.
inline std::vector<DrawItem> CollectDrawList(const std::vector<const engine::Scene*>& scenes,
                                             const engine::Camera& camera, engine::Color ambient,
                                             const PictureSize& pictureSize) {
  std::vector<const engine::Renderer*> renderers;
  std::vector<const engine::Light*> lights;
  for (const engine::Scene* scene : scenes) {
    if (!scene) continue;
    for (auto& root : scene->roots())
      detail::ForEachShown(*root, [&](const engine::GameObject& o) {
        for (auto& c : o.components()) {
          if (!c->isActiveAndEnabled()) continue;
          if (auto* r = dynamic_cast<const engine::Renderer*>(c.get()))
            renderers.push_back(r);
          else if (auto* l = dynamic_cast<const engine::Light*>(c.get()); l && l->shining())
            lights.push_back(l);
        }
      });
  }

  std::vector<DrawItem> items;
  items.reserve(renderers.size());
  for (const engine::Renderer* r : renderers) {
    if (!camera.Paints(r->gameObject()->layer)) continue;
    DrawItem item;
    item.renderer = r;
    item.sortingOrder = r->sortingOrder;
    const engine::Material* material = r->sharedMaterial().get();
    engine::TexturePtr texture = material ? material->mainTexture() : nullptr;
    engine::Color color = material ? material->GetColor("_Color") : engine::Color{};
    glm::vec2 size{1.0f};
    item.hologram = material && material->name == "Hologram";
    if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(r)) {
      // A sprite's own picture; a material's main texture stands in when it has none. A
      // hologram shows the picture its look was given.
      if (sprite->sprite && !(item.hologram && texture)) texture = sprite->sprite;
      if (!texture) continue;  // a sprite without a picture shows nothing
      color = color * sprite->color;
      item.flipX = sprite->flipX;
      if (texture && pictureSize) {
        glm::vec2 px = pictureSize(texture->name);
        if (px.x > 0 && px.y > 0) size = px / kPixelsPerUnit;
      }
    }
    if (texture) item.picture = texture->name;
    if (material) item.offset = material->GetTextureOffset("_MainTex");

    glm::mat4 m = r->transform().localToWorld();
    glm::vec2 h = size * 0.5f;
    const glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) item.corners[size_t(i)] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
    glm::vec3 centre = glm::vec3(m * glm::vec4(0, 0, 0, 1));
    item.depth = camera.WorldToScreenPoint(centre).z;
    bool inFront = false;
    for (auto& c : item.corners) inFront = inFront || camera.WorldToScreenPoint(c).z > camera.nearClipPlane;
    if (!inFront) continue;

    item.tint = color * LightAt(centre, ambient, lights);
    items.push_back(std::move(item));
  }
  SortBackToFront(items);
  return items;
}

}  // namespace app

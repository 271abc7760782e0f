/*
 * Owns a scene's root objects and keeps each root's back pointer to the scene in step as it is
 * created, adopted or released. Objects marked destroyed stay stored, though FindRoot skips them,
 * until RemoveDestroyed prunes the tree.
 */
#include "engine/Scene.h"

#include <algorithm>

namespace engine {
Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string objectName) {
  auto o = std::make_unique<GameObject>(std::move(objectName));
  o->scene_ = this;
  roots_.push_back(std::move(o));
  return roots_.back().get();
}

GameObject* Scene::FindRoot(std::string_view rootName) const {
  for (auto& r : roots_)
    if (!r->destroyed() && r->name == rootName) return r.get();
  return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
  if (!root) return;
  root->scene_ = this;
  roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  auto out = std::move(*it);
  roots_.erase(it);
  out->scene_ = nullptr;
  return out;
}

void Scene::RemoveDestroyed() { Prune(roots_); }

void Scene::Prune(std::vector<std::unique_ptr<GameObject>>& objects) {
  // Erasing a marked object frees its subtree with it, so only the survivors' children still need
  // a visit.
  std::erase_if(objects, [](const auto& o) { return o->destroyed(); });
  for (auto& o : objects) Prune(o->children_);
}

}  // namespace engine

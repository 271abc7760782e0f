/*
 * Keeps the object tree and drives the life of its components. Each component carries flags that
 * pair its callbacks: Awake comes once, OnEnable and OnDisable alternate, and OnDestroy goes only
 * to a component that has been awake. SetActive and AddComponent wake or put to sleep whatever
 * became active or inactive. Destroy runs the callbacks at once but leaves the memory to the
 * engine's end-of-frame removal, so pointers hold until then.
 */
#include "engine/GameObject.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {

std::string Demangle(const std::type_info& type) {
  int status = 0;
  char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // Falls back to the mangled name when demangling fails. The buffer comes from malloc, hence the
  // free, which accepts null.
  std::string name = (status == 0 && raw) ? raw : type.name();
  std::free(raw);
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Looks depth first, a parent before its children. An inactive object hides its whole subtree, so
// starting from the roots every result is active in the hierarchy.
GameObject* FindByName(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view name) {
  for (auto& o : objects) {
    if (o->destroyed() || !o->activeSelf()) continue;
    if (o->name == name) return o.get();
    if (GameObject* found = FindByName(o->children(), name)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) { transform.owner_ = this; }

GameObject::~GameObject() {
  // Children first, then the components, so that nothing refers to a dead parent.
  children_.clear();
  components_.clear();
}

bool GameObject::activeInHierarchy() const {
  // One inactive or destroyed ancestor is enough to make the object inactive.
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_ || o->destroyed_) return false;
  return true;
}

Scene* GameObject::scene() const {
  // Only roots carry the scene pointer, so a whole tree changes scene by changing one field. Null
  // when the root is in no scene.
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  // The state is compared before and after because the flag alone does not decide it: under an
  // inactive parent only the flag changes and no callback runs.
  bool was = activeInHierarchy();
  active_ = on;
  bool now = activeInHierarchy();
  if (!was && now) WakeComponents();
  if (was && !now) SleepComponents();
}

GameObject* GameObject::CreateChild(std::string childName) {
  auto child = std::make_unique<GameObject>(std::move(childName));
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}

// For "Door/Handle" the first round takes "Door" and leaves "Handle", and the second ends with an
// empty path. An empty path gives this object. Only the first child of a matching name is
// followed; a second "Door" is not tried.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (!c->destroyed_ && c->name == part) {
        next = c.get();
        break;
      }
    at = next;
  }
  return const_cast<GameObject*>(at);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, std::string typeName) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->typeName_ = typeName.empty() ? Demangle(typeid(*c)) : std::move(typeName);
  components_.push_back(std::move(component));
  // Inactive objects register too, so the engine's passes pick the component up once it becomes
  // active.
  Engine::Get().Register(c);
  // During a scene build the scene wakes everything once it is whole.
  if (Engine::Get().buildingScene || !activeInHierarchy()) return c;
  // Set before the call, so that Awake switching its own object off and on does not wake the
  // component twice.
  c->awoken_ = true;
  SafeCall(c, "Awake", [&] { c->Awake(); });
  // Asked again after Awake, which may have disabled the component, switched the object off, or
  // already led to OnEnable through SetActive.
  if (c->enabled_ && !c->enableCalled_ && activeInHierarchy()) {
    c->enableCalled_ = true;
    SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
  }
  return c;
}

void GameObject::WakeComponents() {
  if (!activeInHierarchy()) return;
  // The size is read anew each round because Awake may add components. The components themselves
  // stay put when the vector grows, so c remains valid.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      SafeCall(c, "Awake", [&] { c->Awake(); });
    }
    if (c->enabled_ && !c->enableCalled_ && activeInHierarchy()) {
      c->enableCalled_ = true;
      SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
    }
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->WakeComponents();
}

void GameObject::SleepComponents() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Routines end here for good; waking the object later does not resume them.
    Engine::Get().routines().StopAll(c);
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
    }
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->SleepComponents();
}

void GameObject::DestroyComponents() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    Engine::Get().routines().StopAll(c);
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
    }
    c->destroyed_ = true;
    // A component that never woke gets no OnDestroy, as it had no Awake to undo.
    if (c->awoken_) SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
  }
  // Inactive children are included, since they may have been awake earlier and are still owed
  // OnDestroy.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->DestroyComponents();
}

bool GameObject::SendMessage(const std::string& message, const MessageArg& arg, bool requireReceiver) {
  bool handled = false;
  if (activeInHierarchy()) {
    // Receive stands left of the || so that it runs for every component; the other way round the
    // first handler would end the delivery.
    for (size_t i = 0; i < components_.size(); ++i)
      if (!components_[i]->destroyed_) handled = components_[i]->Receive(message, arg) || handled;
  }
  if (!handled && requireReceiver) Log::Error("SendMessage " + message + " has no receiver! (" + name + ")");
  return handled;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  auto& scenes = Engine::Get().scenes();
  std::vector<Scene*> where;
  if (scenes.activeScene()) where.push_back(scenes.activeScene());
  where.push_back(&scenes.keptScene());
  // A leading slash is dropped, so "/Bed" is looked up like the bare name "Bed", at any depth.
  if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
  auto slash = nameOrPath.find('/');
  for (Scene* s : where) {
    if (slash == std::string_view::npos) {
      if (GameObject* found = FindByName(s->roots(), nameOrPath)) return found;
      continue;
    }
    GameObject* root = s->FindRoot(nameOrPath.substr(0, slash));
    if (!root || !root->activeSelf()) continue;
    GameObject* found = root->FindChild(nameOrPath.substr(slash + 1));
    // FindChild also returns inactive objects, so the result is checked here.
    if (found && found->activeInHierarchy()) return found;
  }
  return nullptr;
}

GameObject* GameObject::FindByPath(std::string_view path) {
  auto& scenes = Engine::Get().scenes();
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  auto slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  // The active scene may be null, which the loop skips. It comes first, so its objects win over
  // kept ones of the same path.
  for (Scene* s : {scenes.activeScene(), &scenes.keptScene()}) {
    if (!s) continue;
    GameObject* root = s->FindRoot(rootName);
    if (!root) continue;
    if (slash == std::string_view::npos) return root;
    if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  // The callbacks run while the object is not yet marked, so they still see it as active if it
  // was.
  object->DestroyComponents();
  object->destroyed_ = true;
  Engine::Get().ScheduleDestroy();
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;
  // The climb above means that asking for a child keeps its whole tree. A tree in no scene, or
  // already kept, stays where it is.
  Scene* from = object->scene_;
  auto& kept = Engine::Get().scenes().keptScene();
  if (!from || from == &kept) return;
  kept.Adopt(from->Release(object));
}

}  // namespace engine

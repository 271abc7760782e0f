#pragma once
// An object of a scene: a name, a tag, an active flag, a transform, children and components.
// Objects are owned by their parent or their scene; Destroy takes effect at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Message.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;
  int layer = 0;  // 0..31: a camera paints the objects whose layer is in its culling mask
  Transform transform;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);
  bool destroyed() const { return destroyed_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  Scene* scene() const;
  // Creates a child object (active, with no components).
  GameObject* CreateChild(std::string childName);
  // A descendant by relative path ("Door/Handle"), active or not.
  GameObject* FindChild(std::string_view path) const;

  // Adds a component; on an active object it wakes at once.
  Component* AddComponent(std::unique_ptr<Component> component, std::string typeName = {});
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Runs every handler of that name on this object's components. A message nobody handles
  // writes one error line to the log (unless `requireReceiver` is false).
  // True when some component of the object handled it.
  bool SendMessage(const std::string& message, const MessageArg& arg = {}, bool requireReceiver = true);

  // Finds an active object anywhere by name, or by path from a scene root ("Room/Bed").
  static GameObject* Find(std::string_view nameOrPath);
  // Resolves a reference of the scene file: the object at this path from a scene root,
  // active or not.
  static GameObject* FindByPath(std::string_view path);
  // Marks the object for destruction at the end of the frame.
  static void Destroy(GameObject* object);
  // Keeps a root object alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend class Transform;

  void WakeComponents();     // Awake/OnEnable for components of a newly active hierarchy
  void SleepComponents();    // OnDisable for a hierarchy switched off
  void DestroyComponents();  // OnDisable/OnDestroy on the way out

  bool active_ = true;
  bool destroyed_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

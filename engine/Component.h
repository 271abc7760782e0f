#pragma once
// A piece of behaviour on a game object. The engine calls these in this order:
// Awake (when the object first becomes active), OnEnable, Start (before the first Update),
// then every frame Update, LateUpdate and OnGUI; OnDisable when it or its object is switched
// off, OnDestroy when it goes. OnApplicationPause and OnApplicationQuit come from the app.
// An exception escaping any of these is logged as unhandled and the frame goes on.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Message.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& typeName() const { return typeName_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  // The component is on its way out (its object was destroyed or its scene unloaded).
  bool destroyed() const { return destroyed_; }

  // Fields from the scene file, given before Awake.
  virtual void Configure(const nlohmann::json& fields);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  // While true, this component's interface is the only one drawn and answered (a card over
  // the whole screen); the others wait under it.
  virtual bool GuiModal() const { return false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}

  // Routines belong to this component and stop when it is destroyed or its object is
  // switched off.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Handlers for named messages sent to this component's object.
  using MessageHandler = std::function<void(const MessageArg&)>;
  void OnMessage(std::string name, MessageHandler handler);
  // Runs this component's handlers of that name; false when it has none.
  bool Receive(const std::string& name, const MessageArg& arg);

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  std::vector<std::pair<std::string, MessageHandler>> handlers_;
};

}  // namespace engine

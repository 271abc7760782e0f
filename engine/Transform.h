#pragma once
// Where an object stands: local position, rotation and scale under its parent.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  // The parent's transform, or none for an object at the root of its scene.
  Transform* parent() const;
  GameObject* gameObject() const { return owner_; }

  glm::mat4 localToWorld() const;
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  // Euler angles in degrees, as the scene files write them.
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

}  // namespace engine

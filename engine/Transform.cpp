/*
 * Works out world placement from the local values by climbing the owner's chain of parents on
 * every call. Nothing is cached, so moving a parent shows in its children at the next read.
 */
#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  if (!owner_ || !owner_->parent()) return nullptr;
  return &owner_->parent()->transform;
}

glm::mat4 Transform::localToWorld() const {
  // Read from right to left, a point is scaled, then rotated, then moved; with the translation
  // further right, localPosition would be scaled and turned too.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1.0f), localScale);
  if (Transform* p = parent()) return p->localToWorld() * local;
  return local;
}

glm::vec3 Transform::position() const {
  if (Transform* p = parent()) return glm::vec3(p->localToWorld() * glm::vec4(localPosition, 1.0f));
  return localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  // Needs a parent matrix without a zero scale, or it has no inverse.
  if (Transform* p = parent())
    localPosition = glm::vec3(glm::inverse(p->localToWorld()) * glm::vec4(world, 1.0f));
  else
    localPosition = world;
}

glm::quat Transform::rotation() const {
  if (Transform* p = parent()) return p->rotation() * localRotation;
  return localRotation;
}

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation)); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = glm::quat(glm::radians(degrees)); }

}  // namespace engine

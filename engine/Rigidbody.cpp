/*
 * Moves sphere-shaped bodies through the scene and bounces them off box and sphere colliders.
 * Enabled bodies sit in one shared list, which OnEnable joins and OnDisable and the destructor
 * leave. Step walks a copy of it and calls Move, which turns forces into velocity, advances in
 * short substeps, asks Touch about each collider and corrects position and velocity at a contact.
 */
#include "engine/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace engine {

namespace {
std::vector<Rigidbody*>& Bodies() {
  static std::vector<Rigidbody*> bodies;
  return bodies;
}

// Does nothing for a body that is not listed, so it may be called repeatedly.
void Forget(Rigidbody* b) {
  auto& list = Bodies();
  list.erase(std::remove(list.begin(), list.end(), b), list.end());
}

glm::vec3 ReadBodyVec3(const nlohmann::json& fields, const char* key, glm::vec3 fallback) {
  auto it = fields.find(key);
  if (it == fields.end() || !it->is_array() || it->size() != 3) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// The columns' lengths are the scales along the three axes. Taking the largest keeps a sphere
// round under uneven scaling.
float LargestScale(const glm::mat4& m) {
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// Where a sphere at `p` of radius `r` touches a solid collider: the outward normal and how
// deep it went in. Nothing when they do not touch.
struct Contact {
  glm::vec3 normal{0.0f};
  float depth = 0.0f;
};

std::optional<Contact> Touch(const Collider& solid, glm::vec3 p, float r) {
  const glm::mat4 m = solid.transform().localToWorld();
  if (auto* box = dynamic_cast<const BoxCollider*>(&solid)) {
    // Far from the box's bounding sphere: no touch, without turning into its space.
    const glm::vec3 half0 = glm::abs(box->size) * 0.5f;
    // Half the box's extent along each axis in world units; the length of this vector is the
    // radius of the bounding sphere. A box of size 2 at scale 1 gives (1, 1, 1), so about 1.73.
    const glm::vec3 reach(half0.x * glm::length(glm::vec3(m[0])), half0.y * glm::length(glm::vec3(m[1])),
                          half0.z * glm::length(glm::vec3(m[2])));
    const float bound = glm::length(reach) + r;
    const glm::vec3 gap = p - glm::vec3(m * glm::vec4(box->center, 1.0f));
    if (glm::dot(gap, gap) > bound * bound) return std::nullopt;
    const glm::mat4 toLocal = glm::inverse(m);
    const glm::vec3 local = glm::vec3(toLocal * glm::vec4(p, 1.0f)) - box->center;
    const glm::vec3 half = glm::abs(box->size) * 0.5f;
    // Clamping gives the box's point nearest the centre; when that changes nothing, the centre
    // itself is in the box.
    const glm::vec3 nearest = glm::clamp(local, -half, half);
    if (nearest == local) {
      // The centre is inside the box: out through the nearest face.
      int axis = 0;
      float best = 1e30f;
      for (int i = 0; i < 3; ++i) {
        // The distance to the nearer face on this axis. With half (1, 1, 1) and local (0.9, 0,
        // 0.2) the gaps are 0.1, 1 and 0.8, so the way out is along +x.
        float gap = half[i] - std::abs(local[i]);
        if (gap < best) best = gap, axis = i;
      }
      glm::vec3 n{0.0f};
      n[axis] = local[axis] < 0 ? -1.0f : 1.0f;
      glm::vec3 worldN = glm::normalize(glm::vec3(m * glm::vec4(n, 0.0f)));
      // The gap is scaled to world units, and r is added so that the whole sphere clears the face,
      // not just its centre.
      return Contact{worldN, best * glm::length(glm::vec3(m[axis])) + r};
    }
    const glm::vec3 worldNearest = glm::vec3(m * glm::vec4(nearest + box->center, 1.0f));
    const glm::vec3 d = p - worldNearest;
    const float dist = glm::length(d);
    if (dist >= r || dist <= 0.0f) return std::nullopt;
    return Contact{d / dist, r - dist};
  }
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&solid)) {
    const glm::vec3 c = glm::vec3(m * glm::vec4(sphere->center, 1.0f));
    const float rr = sphere->radius * LargestScale(m) + r;
    const glm::vec3 d = p - c;
    const float dist = glm::length(d);
    if (dist >= rr) return std::nullopt;
    // With both centres at one point there is no direction to divide out, so up is chosen.
    return Contact{dist > 0.0f ? d / dist : glm::vec3(0, 1, 0), rr - dist};
  }
  return std::nullopt;
}
}  // namespace

void Rigidbody::Configure(const nlohmann::json& fields) {
  Component::Configure(fields);
  velocity = ReadBodyVec3(fields, "velocity", velocity);
  useGravity = fields.value("useGravity", useGravity);
  bounciness = fields.value("bounciness", bounciness);
  friction = fields.value("friction", friction);
  drag = fields.value("drag", drag);
}

void Rigidbody::OnEnable() {
  // Leaving the list first keeps a body from being listed twice, and so from being moved twice in
  // a step.
  Forget(this);
  Bodies().push_back(this);
}

void Rigidbody::OnDisable() { Forget(this); }

Rigidbody::~Rigidbody() { Forget(this); }

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (mode == ForceMode::VelocityChange)
    velocity += force;
  else
    pending_ += force;
}

std::size_t Rigidbody::BodyCount() { return Bodies().size(); }

void Rigidbody::Step(float dt, const std::vector<Collider*>& colliders) {
  // Written this way round so that a NaN is refused along with zero and negative times; forces
  // already added wait for the next real step.
  if (!(dt > 0.0f)) return;
  // A body's callbacks may switch bodies off: walk a copy.
  const std::vector<Rigidbody*> bodies = Bodies();
  for (Rigidbody* b : bodies)
    if (b->isActiveAndEnabled() && !b->destroyed()) b->Move(dt, colliders);
}

void Rigidbody::Move(float dt, const std::vector<Collider*>& colliders) {
  velocity += pending_ * dt;
  // A force counts for one step only; a steady push must be added again each step.
  pending_ = glm::vec3(0.0f);
  if (useGravity) velocity += gravity * dt;
  // The floor of zero keeps a strong drag from reversing the motion: drag 30 with dt 0.05 would
  // give a factor of -0.5.
  if (drag > 0.0f) velocity *= std::max(0.0f, 1.0f - drag * dt);

  const SphereCollider* shape = gameObject()->GetComponent<SphereCollider>();
  if (shape && !shape->isActiveAndEnabled()) shape = nullptr;
  glm::vec3 p = transform().position();
  const glm::mat4 own = transform().localToWorld();
  // The zero w leaves out the translation, so the offset can be added to p as it moves.
  const glm::vec3 offset = shape ? glm::vec3(own * glm::vec4(shape->center, 0.0f)) : glm::vec3(0.0f);
  const float r = shape ? shape->radius * LargestScale(own) : 0.0f;

  // Steps no longer than the body's radius, so that a quick body does not pass through a
  // thin wall between two frames.
  const float travel = glm::length(velocity) * dt;
  // With r = 0.5 and a travel of 1.8, the ratio 3.6 rounds up to 4 steps of 0.45. At least one
  // step keeps h finite for a resting body; beyond 16 radii of travel the steps grow longer than
  // the radius.
  const int steps = r > 0.0f ? std::clamp(int(std::ceil(travel / r)), 1, 16) : 1;
  const float h = dt / float(steps);
  for (int s = 0; s < steps; ++s) {
    p += velocity * h;
    if (!shape) continue;
    for (Collider* c : colliders) {
      if (c->isTrigger || c->gameObject() == gameObject() || !c->isActiveAndEnabled()) continue;
      auto contact = Touch(*c, p + offset, r);
      if (!contact) continue;
      // Pushed out at once, so the colliders after this one are tested against the corrected
      // position.
      p += contact->normal * contact->depth;
      const float vn = glm::dot(velocity, contact->normal);
      // A body already moving away keeps its velocity; bouncing it again would send it back into
      // the surface.
      if (vn < 0.0f) {
        const glm::vec3 along = velocity - vn * contact->normal;
        // Velocity (2, -5, 0) on a floor with normal (0, 1, 0) has vn = -5 and slides at (2, 0,
        // 0). With friction 0.4 and bounciness 0.2 it becomes (1.2, 1, 0).
        velocity = along * (1.0f - friction) - vn * bounciness * contact->normal;
      }
    }
  }
  transform().SetPosition(p);
}

}  // namespace engine

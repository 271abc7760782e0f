#include "engine/Triggers.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace engine {

namespace {

// A collider in world space: a sphere, or a box as its centre and three half-edge vectors.
struct Volume {
  bool sphere = false;
  glm::vec3 center{0.0f};
  glm::vec3 half[3]{};
  float radius = 0.0f;
};

Volume VolumeOf(const Collider& c) {
  const glm::mat4 m = c.transform().localToWorld();
  Volume v;
  v.center = glm::vec3(m * glm::vec4(c.center, 1.0f));
  if (auto* s = dynamic_cast<const SphereCollider*>(&c)) {
    v.sphere = true;
    const float scale =
        std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    v.radius = std::abs(s->radius) * scale;
  } else if (auto* b = dynamic_cast<const BoxCollider*>(&c)) {
    const glm::vec3 size = glm::abs(b->size) * 0.5f;
    for (int i = 0; i < 3; ++i) v.half[i] = glm::vec3(m[i]) * size[i];
  }
  return v;
}

float ProjectedRadius(const Volume& box, glm::vec3 axis) {
  return std::abs(glm::dot(box.half[0], axis)) + std::abs(glm::dot(box.half[1], axis)) +
         std::abs(glm::dot(box.half[2], axis));
}

// False when `axis` separates the two boxes. Axes from nearly parallel edges say nothing.
bool OverlapOn(const Volume& a, const Volume& b, glm::vec3 axis, float reference) {
  if (glm::dot(axis, axis) <= 1e-10f * reference) return true;
  const float d = std::abs(glm::dot(b.center - a.center, axis));
  return d <= ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
}

bool BoxesOverlap(const Volume& a, const Volume& b) {
  float scale = 0;
  for (const Volume* v : {&a, &b})
    for (const glm::vec3& e : v->half) scale = std::max(scale, glm::dot(e, e));
  const float reference = scale * scale;
  // The face normals of each box, then the crossings of their edges.
  for (const Volume* v : {&a, &b})
    for (int i = 0; i < 3; ++i)
      if (!OverlapOn(a, b, glm::cross(v->half[(i + 1) % 3], v->half[(i + 2) % 3]), reference)) return false;
  for (const glm::vec3& ea : a.half)
    for (const glm::vec3& eb : b.half)
      if (!OverlapOn(a, b, glm::cross(ea, eb), reference)) return false;
  return true;
}

bool BoxSphereOverlap(const Volume& box, const Volume& sphere) {
  const glm::vec3 d = sphere.center - box.center;
  glm::vec3 nearest = box.center;
  for (const glm::vec3& e : box.half) {
    const float h = glm::length(e);
    if (h <= 0.0f) continue;  // a flat box: nothing along this edge
    const glm::vec3 u = e / h;
    nearest += u * std::clamp(glm::dot(d, u), -h, h);
  }
  const glm::vec3 gap = sphere.center - nearest;
  return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

struct Pair {
  Collider* a;
  Collider* b;
  unsigned seen;  // the step that last found them overlapping
  bool entered;   // Enter was delivered, so an Exit is owed
};

struct Event {
  Collider* a;
  Collider* b;
  bool enter;
};

// Kept between steps; cleared, never shrunk, so a steady room allocates nothing.
std::vector<Pair>& Pairs() {
  static std::vector<Pair> pairs;
  return pairs;
}
std::vector<Event>& StepEvents() {
  static std::vector<Event> events;
  return events;
}
// Exits of colliders that left, waiting for the next delivery point.
std::vector<Event>& Leaving() {
  static std::vector<Event> events;
  return events;
}
unsigned g_step = 0;

bool TakesPart(const Collider* c) { return c->isActiveAndEnabled() && c->gameObject(); }

// Runs the callback on every live, switched-on component of `on` with `other`.
void Notify(GameObject* on, Collider* other, bool enter) {
  if (!on) return;
  const auto& list = on->components();
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (enter)
      SafeCall(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
    else
      SafeCall(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
  }
}

void Deliver(Collider* a, Collider* b, bool enter) {
  GameObject* ga = a->gameObject();
  GameObject* gb = b->gameObject();
  Notify(ga, b, enter);
  Notify(gb, a, enter);
}

std::vector<Pair>::iterator FindPair(Collider* a, Collider* b) {
  auto& pairs = Pairs();
  return std::find_if(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.a == a && p.b == b; });
}

// Events are copied out before delivery: a callback may queue more (and so move the list).
void DeliverAll(std::vector<Event>& events) {
  for (size_t i = 0; i < events.size(); ++i) {
    const Event e = events[i];
    if (!e.a || !e.b) continue;  // a collider deleted meanwhile
    if (e.enter) {
      // An earlier callback of this step may have ended the pair already.
      auto it = FindPair(e.a, e.b);
      if (it == Pairs().end() || !TakesPart(e.a) || !TakesPart(e.b)) continue;
      it->entered = true;
    }
    Deliver(e.a, e.b, e.enter);
  }
  events.clear();
}

}  // namespace

namespace {
// The radius of a sphere around the volume: what lies beyond it cannot overlap.
float Reach(const Volume& v) {
  return v.sphere ? v.radius : glm::length(v.half[0]) + glm::length(v.half[1]) + glm::length(v.half[2]);
}

bool VolumesOverlap(const Volume& va, const Volume& vb) {
  const glm::vec3 gap = va.center - vb.center;
  const float reach = Reach(va) + Reach(vb);
  if (glm::dot(gap, gap) > reach * reach) return false;
  if (va.sphere && vb.sphere) {
    const glm::vec3 d = va.center - vb.center;
    const float r = va.radius + vb.radius;
    return glm::dot(d, d) <= r * r;
  }
  if (va.sphere) return BoxSphereOverlap(vb, va);
  if (vb.sphere) return BoxSphereOverlap(va, vb);
  return BoxesOverlap(va, vb);
}
}  // namespace

bool CollidersOverlap(const Collider& a, const Collider& b) { return VolumesOverlap(VolumeOf(a), VolumeOf(b)); }

void Triggers::Step(const std::vector<Collider*>& colliders) {
  FlushExits();
  auto& pairs = Pairs();
  auto& events = StepEvents();
  events.clear();
  const unsigned step = ++g_step;
  const size_t n = colliders.size();
  // Each collider's place in the world, once for the step.
  static std::vector<Volume> volumes;
  volumes.resize(n);
  for (size_t i = 0; i < n; ++i)
    if (TakesPart(colliders[i])) volumes[i] = VolumeOf(*colliders[i]);
  for (size_t i = 0; i < n; ++i) {
    Collider* a = colliders[i];
    if (!TakesPart(a)) continue;
    for (size_t j = i + 1; j < n; ++j) {
      Collider* b = colliders[j];
      if (!(a->isTrigger || b->isTrigger) || !TakesPart(b) || a->gameObject() == b->gameObject()) continue;
      if (!VolumesOverlap(volumes[i], volumes[j])) continue;
      auto it = FindPair(a, b);
      if (it == pairs.end()) it = FindPair(b, a);
      if (it != pairs.end()) {
        it->seen = step;
        continue;
      }
      pairs.push_back({a, b, step, false});
      events.push_back({a, b, true});
    }
  }
  // Pairs not found this time have come apart.
  for (size_t i = 0; i < pairs.size();) {
    if (pairs[i].seen == step) {
      ++i;
      continue;
    }
    if (pairs[i].entered) events.push_back({pairs[i].a, pairs[i].b, false});
    pairs[i] = pairs.back();
    pairs.pop_back();
  }
  DeliverAll(events);
  // What the callbacks switched off or destroyed is heard after every Enter of the step.
  FlushExits();
}

void Triggers::Leave(Collider* c) {
  auto& pairs = Pairs();
  for (size_t i = 0; i < pairs.size();) {
    if (pairs[i].a != c && pairs[i].b != c) {
      ++i;
      continue;
    }
    if (pairs[i].entered) Leaving().push_back({pairs[i].a, pairs[i].b, false});
    pairs[i] = pairs.back();
    pairs.pop_back();
  }
}

void Triggers::FlushExits() { DeliverAll(Leaving()); }

void Triggers::Forget(Collider* c) {
  std::erase_if(Pairs(), [c](const Pair& p) { return p.a == c || p.b == c; });
  for (auto* list : {&StepEvents(), &Leaving()})
    for (Event& e : *list)
      if (e.a == c || e.b == c) e.a = e.b = nullptr;
}

std::size_t Triggers::PairCount() { return Pairs().size(); }

}  // namespace engine

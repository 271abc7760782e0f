#pragma once
// Trigger volumes: which colliders overlap which triggers, and the OnTriggerEnter /
// OnTriggerExit callbacks when that changes. The engine steps this once a frame, before
// the Update callbacks.
//
// A pair is a trigger collider and any other collider (or two triggers) on different
// objects. Enter goes to the components of each object, with the collider of the other;
// Exit alike, when the volumes stop overlapping or when either collider leaves the world
// (disabled, its object deactivated or destroyed). A leaving collider's Exit waits for the
// next delivery point: the start of the next step, the end of the step whose callbacks
// removed it, or the end of the frame just before destroyed objects are deleted, so it is
// always heard while the collider still exists. Callbacks go only to components that are
// active and enabled when they are delivered: the side that was switched off or destroyed
// hears nothing, the other side hears its Exit. Colliders deleted with an unloaded scene
// are dropped without one.
#include <cstddef>
#include <vector>

namespace engine {

class Collider;

class Triggers {
 public:
  // Compares the enabled colliders once: Enter for new overlaps, Exit for ended ones.
  static void Step(const std::vector<Collider*>& colliders);
  // The collider no longer takes part: its pairs end now; their Exits are queued.
  static void Leave(Collider* c);
  // Delivers the queued Exits.
  static void FlushExits();
  // The collider is being deleted: its pairs and pending callbacks go, unheard.
  static void Forget(Collider* c);
  // Current pairs, for tests and diagnostics.
  static std::size_t PairCount();
};

// Whether the world volumes of two colliders overlap (touching counts). Boxes are compared
// exactly as oriented boxes (separating axes, also for scaled and sheared ones); spheres are
// scaled by their object's largest scale; a box against a sphere uses the nearest point of
// the box, exact for boxes without shear.
bool CollidersOverlap(const Collider& a, const Collider& b);

}  // namespace engine

/*
 * Turns physics contacts into list switches, events and wired events that fire once. Each callback
 * secures what it needs from the other object before running handlers, raises its event for every
 * contact, and fires the wired event last if its counter is still 0. Only collisions switch the
 * lists and consult filterTags.
 */
#include "kit/tools/CollisionTrigger.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

void CollisionTrigger::Reflect(engine::FieldVisitor& v) {
  v.Field("activeObj", activeObj);
  v.Field("disactiveObj", disactiveObj);
  v.Field("filterTags", filterTags);
  v.Field("OnFirstTriggerEnter", OnFirstTriggerEnter);
  v.Field("OnFirstCollisionEnter", OnFirstCollisionEnter);
  v.Field("collisionCount", collisionCount);
  v.Field("count", count);
}

void CollisionTrigger::OnCollisionBegin(const engine::Collision& collision) {
  // Read the tag first: switching the lists or a handler may hide or destroy the other object.
  engine::SceneObject* other = collision.OtherObject();
  const bool filtered = other && IsFilteredTag(other->Tag());
  SwitchObjects();
  if (OnCollisionHappen.HasListeners()) OnCollisionHappen.Raise(collision);
  if (filtered && collisionCount == 0) {
    // Set before the call, so a contact arising inside a handler cannot fire the event again.
    collisionCount = 1;
    OnFirstCollisionEnter.Invoke("CollisionTrigger '" + Name() + "' OnFirstCollisionEnter");
  }
}

void CollisionTrigger::OnTriggerEnter(engine::Collider& other) {
  // Held as a handle because a listener may destroy the object; the name is then not logged.
  engine::Ref<engine::SceneObject> otherObject(&other.GameObject());
  if (OnColliderHappen.HasListeners()) OnColliderHappen.Raise(other);
  if (otherObject) engine::Log::Info(otherObject->Name());
  if (count == 0) {
    count = 1;
    OnFirstTriggerEnter.Invoke("CollisionTrigger '" + Name() + "' OnFirstTriggerEnter");
  }
}

void CollisionTrigger::SwitchObjects() {
  for (const auto& obj : activeObj)
    if (obj) obj->SetActive(true);
  for (const auto& obj : disactiveObj)
    if (obj) obj->SetActive(false);
}

// Tags must match exactly. With no filterTags nothing matches, so OnFirstCollisionEnter does not
// fire.
bool CollisionTrigger::IsFilteredTag(const std::string& tag) const {
  return std::find(filterTags.begin(), filterTags.end(), tag) != filterTags.end();
}

#include "kit/tools/Trap.h"

#include "engine/app/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "kit/tools/HealthObject.h"

namespace Scripts::KestGameKit::Tools {

void Trap::Reflect(engine::FieldVisitor& v) {
  v.Field("mode", mode);
  v.Field("damageMode", damageMode);
  v.Field("damage", damage);
  v.Field("aftType", aftType);
  v.Field("triggerCount", triggerCount);
  v.Field("AfterTriggerTrap", AfterTriggerTrap);
  v.Field("acitveCount", acitveCount);
  v.Op("ResetTrapParameter", this, &Trap::ResetTrapParameter);
}

void Trap::OnCollisionBegin(const engine::Collision&) { RaiseContact(); }

void Trap::OnTriggerEnter(engine::Collider& other) {
  // The handlers may hide this trap (a bullet going back to its pool) or the other object;
  // the hit is still dealt, as it happened.
  engine::Ref<engine::SceneObject> otherObject(&other.GameObject());
  RaiseContact();
  if (mode != Mode::Trigger || !otherObject || !otherObject->CompareTag(targetTag)) return;
  auto* health = otherObject->GetComponent<HealthObject>();
  if (!health) {
    // A "Player" without health is a set-up error; say so rather than fail.
    engine::Log::Warning("Trap '" + Name() + "': '" + otherObject->Name() + "' is tagged " + std::string(targetTag) +
                         " but has no HealthObject");
    return;
  }
  TrapMakeDamage(*health);
}

void Trap::ResetTrapParameter() { acitveCount = 0; }

void Trap::RaiseContact() {
  if (OnCollisionOrTrigger.HasListeners()) OnCollisionOrTrigger.Raise();
}

void Trap::TrapMakeDamage(HealthObject& obj) {
  if (damageMode == DamageMode::Seckill)
    obj.Seckill();
  else
    obj.TakeDamage(damage);
  TrapAfterMakeDamager();
}

void Trap::TrapAfterMakeDamager() {
  ++acitveCount;
  if (aftType == AfterTrigger::Value && acitveCount >= triggerCount) RunAfterTriggerCalls();
}

void Trap::RunAfterTriggerCalls() {
  // A call may change the list or destroy this trap: walk a copy and stop once it is gone.
  engine::Ref<Trap> self(this);
  auto calls = AfterTriggerTrap;
  for (const auto& call : calls) {
    if (!self) return;
    engine::SceneObject* target = call.target.Get();
    engine::Component* component = target ? target->GetComponentByTypeName(call.component) : nullptr;
    const std::string where = "Trap '" + Name() + "' call " + call.component + "." + call.call;
    if (!component) {
      engine::Log::Error(where + ": " + (target ? "no " + call.component + " on the object" : "the object is gone"));
      continue;
    }
    std::vector<std::string> args;
    if (!call.argument.empty()) args.push_back(call.argument);
    std::string error;
    if (!component->CallOperation(call.call, args, error)) engine::Log::Error(where + ": " + error);
  }
}

}  // namespace Scripts::KestGameKit::Tools

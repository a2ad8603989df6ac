/*
 * Makes the library's tweens by choosing a tween type, a getter and a setter for each shortcut and
 * passing them to the manager. Most calls go through Make, which also carries the object the tween
 * is bound to; a plain float reference goes to MakeFloat instead. Transform shortcuts pair a world
 * or local property with the matching setter, and several overloads only convert their arguments
 * and call another. Making a tween asks for the current manager, while the kill functions use only
 * an existing one.
 */
#include "engine/tween/Shortcuts.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

namespace {

// V is the tween type to build; the remaining arguments are forwarded to the manager for it. With
// no manager the result is an empty handle. A null target means the tween is bound to no object.
template <class V, class... A>
Tween Make(float duration, const Object* target, A&&... args) {
  TweenManager* m = TweenManager::Current();
  return m ? m->MakeValue<V>(duration, target, std::forward<A>(args)...) : Tween();
}

// Getters and setters of a transform's properties; each captures one pointer, so it is
// stored inside the tween.
auto Position(Transform* t) { return [t] { return t->Position(); }; }
auto SetPosition(Transform* t) { return [t](Vector3 v) { t->SetPosition(v); }; }
auto LocalPosition(Transform* t) { return [t] { return t->LocalPosition(); }; }
auto SetLocalPosition(Transform* t) { return [t](Vector3 v) { t->SetLocalPosition(v); }; }
auto LocalScale(Transform* t) { return [t] { return t->LocalScale(); }; }
auto SetLocalScale(Transform* t) { return [t](Vector3 v) { t->SetLocalScale(v); }; }

}  // namespace

// Takes no getter, setter or target: the manager gets the reference itself, so the float has to
// stay at the same address while the tween runs.
Tween To(float& value, float end, float duration) {
  TweenManager* m = TweenManager::Current();
  return m ? m->MakeFloat(value, end, duration) : Tween();
}

// The getter and setter types are wrapped in type_identity, so T is deduced from `end` alone and
// lambdas can convert to them. With a Vector3 `end`, T is Vector3 without being named.
template <class T>
Tween To(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter, const T& end,
         float duration) {
  return Make<ValueTween<T>>(duration, nullptr, std::move(getter), std::move(setter), end);
}

template <class T>
Tween To(const Object& target, std::type_identity_t<TweenGetter<T>> getter,
         std::type_identity_t<TweenSetter<T>> setter, const T& end, float duration) {
  return Make<ValueTween<T>>(duration, &target, std::move(getter), std::move(setter), end);
}

// The templates are defined in this source file, so other files can link only against the types
// instantiated here. A new value type needs its own line in the list below, for both overloads.
#define RAGFLING_TWEEN_TYPE(T)                                                                                  \
  template Tween To<T>(TweenGetter<T>, TweenSetter<T>, const T&, float);                                      \
  template Tween To<T>(const Object&, TweenGetter<T>, TweenSetter<T>, const T&, float);
RAGFLING_TWEEN_TYPE(float)
RAGFLING_TWEEN_TYPE(Vector2)
RAGFLING_TWEEN_TYPE(Vector3)
RAGFLING_TWEEN_TYPE(Vector4)
RAGFLING_TWEEN_TYPE(Quaternion)
RAGFLING_TWEEN_TYPE(Color)
#undef RAGFLING_TWEEN_TYPE

Tween FadeTo(const Object& target, TweenGetter<Color> getter, TweenSetter<Color> setter, float alpha, float duration) {
  // AlphaTween is given the whole colour's getter and setter but a single float as its end.
  return Make<AlphaTween>(duration, &target, std::move(getter), std::move(setter), alpha);
}

Tween Punch(const Object& target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, const Vector3& punch,
            float duration, int vibrato, float elasticity) {
  // The keyframe tween is built in full before Make looks for a manager, so without one it is
  // simply discarded.
  return Make<KeyframeTween>(duration, &target,
                             KeyframeTween::Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity));
}

Tween Shake(const Object& target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, const Vector3& strength,
            float duration, int vibrato, float randomness, bool fadeOut) {
  return Make<KeyframeTween>(
      duration, &target,
      KeyframeTween::Shake(std::move(getter), std::move(setter), strength, duration, vibrato, randomness, fadeOut));
}

// ---------------------------------------------------------------- transforms

Tween MoveTo(Transform& transform, const Vector3& end, float duration) {
  return Make<ValueTween<Vector3>>(duration, &transform, Position(&transform), SetPosition(&transform), end);
}

Tween LocalMoveTo(Transform& transform, const Vector3& end, float duration) {
  return Make<ValueTween<Vector3>>(duration, &transform, LocalPosition(&transform), SetLocalPosition(&transform), end);
}

Tween RotateTo(Transform& transform, const Vector3& euler, float duration, RotateMode mode) {
  Transform* t = &transform;
  // Tweens the three angles as a plain vector, so whole turns count: from 0 to 720 about y, the
  // middle value is 360. As rotations 0 and 720 are the same, and the branch below would have
  // nothing to turn.
  if (mode == RotateMode::Beyond360) {
    return Make<ValueTween<Vector3>>(
        duration, t, [t] { return t->EulerAngles(); }, [t](Vector3 e) { t->SetEulerAngles(e); }, euler);
  }
  // The Euler angles become one rotation, so the quaternion overload takes over and any extra full
  // turns are lost.
  return RotateTo(transform, EulerToRotation(euler), duration);
}

Tween RotateTo(Transform& transform, const Quaternion& end, float duration) {
  Transform* t = &transform;
  return Make<ValueTween<Quaternion>>(
      duration, t, [t] { return t->Rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end);
}

Tween LocalRotateTo(Transform& transform, const Vector3& euler, float duration, RotateMode mode) {
  Transform* t = &transform;
  // Same choice as in RotateTo, but reading and writing the angles relative to the parent.
  if (mode == RotateMode::Beyond360) {
    return Make<ValueTween<Vector3>>(
        duration, t, [t] { return t->LocalEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); }, euler);
  }
  return LocalRotateTo(transform, EulerToRotation(euler), duration);
}

Tween LocalRotateTo(Transform& transform, const Quaternion& end, float duration) {
  Transform* t = &transform;
  return Make<ValueTween<Quaternion>>(
      duration, t, [t] { return t->LocalRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end);
}

Tween ScaleTo(Transform& transform, const Vector3& end, float duration) {
  return Make<ValueTween<Vector3>>(duration, &transform, LocalScale(&transform), SetLocalScale(&transform), end);
}

// One number is widened to a vector, so all three axes head for the same scale.
Tween ScaleTo(Transform& transform, float end, float duration) { return ScaleTo(transform, Vector3(end), duration); }

Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
  // The transform serves as the bound object and also as the source of the scale getter and
  // setter.
  return Punch(transform, LocalScale(&transform), SetLocalScale(&transform), punch, duration, vibrato, elasticity);
}

Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  // Uses the same strength on each axis; the vector overload does the work.
  return ShakeScale(transform, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

Tween ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato, float randomness,
                 bool fadeOut) {
  return Shake(transform, LocalScale(&transform), SetLocalScale(&transform), strength, duration, vibrato, randomness,
               fadeOut);
}

// Differs from LocalJumpTo only in the property it drives: here `end` is a world position, there a
// position relative to the parent.
Tween JumpTo(Transform& transform, const Vector3& end, float power, int jumps, float duration) {
  return Make<JumpTween>(duration, &transform, Position(&transform), SetPosition(&transform), end, power, jumps);
}

Tween LocalJumpTo(Transform& transform, const Vector3& end, float power, int jumps, float duration) {
  return Make<JumpTween>(duration, &transform, LocalPosition(&transform), SetLocalPosition(&transform), end, power,
                         jumps);
}

Tween LookAt(Transform& transform, const Vector3& towards, float duration, AxisConstraint axis, const Vector3& up) {
  // The transform is passed twice: its address as the object the tween is bound to, and a
  // reference as the first argument for the LookAtTween itself.
  return Make<LookAtTween>(duration, &transform, transform, towards, axis, up);
}

// ---------------------------------------------------------------- library

Sequence NewSequence() { return Sequence::Create(); }

// Without a manager there is nothing to kill, so the answer is 0 and none is asked for through
// Current.
int KillAll(bool complete) {
  TweenManager* m = TweenManager::Existing();
  return m ? m->KillAll(complete) : 0;
}

// Matches tweens by the object they were bound to, so one made by an overload without a target is
// not found through the object its setter changes unless it was bound afterwards.
int Kill(const Object& target, bool complete) {
  TweenManager* m = TweenManager::Existing();
  return m ? m->KillTarget(target, complete) : 0;
}

}  // namespace engine::tween

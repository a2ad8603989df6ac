/*
 * Holds the tree operations of the scene: attaching components, moving objects between owners and
 * passing activation down. A move takes the owning pointer out of one list, puts it into another,
 * then updates scene membership and last of all activation, so hooks run against the finished
 * tree. Whether an object is active is derived from its own flag, its parent's state and scene
 * membership, and is cached in activeInHierarchy_. Changes to any of these must end in
 * RefreshActivation, or the cache goes stale.
 */
#include "engine/core/SceneObject.h"

#include "engine/app/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->owner_ = this;
  transform_ = t.get();
  // transform_ stays valid when components_ grows, because only the owning pointers move, not the
  // Transform itself.
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
  // Children go first so that nothing below outlives the object it hangs from.
  children_.clear();
  components_.clear();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
  return Runtime::Require().CreateObject(std::move(name), parent);
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
  return std::make_unique<SceneObject>(std::move(name));
}

// Clamps to 0..31: -3 becomes 0 and 40 becomes 31.
void SceneObject::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Outside the scene only the flag is stored; it counts once SetParent brings the object in under
  // an active parent.
  if (inScene_ && !destroying_) RefreshActivation(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshActivation(bool parentActive) {
  // The whole subtree takes its new state before any hook runs, so a parent's OnCreate or
  // OnEnable already sees its active children as active.
  std::vector<std::pair<Ref<SceneObject>, bool>> changed;
  CollectActivationChanges(parentActive, changed);
  for (auto& [ref, now] : changed) {
    // Held as a Ref because an earlier hook may have destroyed this object; it is then skipped.
    SceneObject* o = ref.Get();
    // A hook may have flipped this object again; that nested change ran its own hooks.
    if (o && o->activeInHierarchy_ == now) o->RunActivationHooks(now);
  }
}

void SceneObject::CollectActivationChanges(bool parentActive, std::vector<std::pair<Ref<SceneObject>, bool>>& changed) {
  // With a parent switched off, a child whose own flag is on turns inactive and is recorded. A
  // child already off by its own flag is not, and stays off when the parent returns.
  bool now = inScene_ && parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    changed.emplace_back(this, now);
  }
  for (auto& child : children_) child->CollectActivationChanges(activeInHierarchy_, changed);
}

// The size is read again on each pass and entries are reached by index, since an Attach inside a
// hook can reallocate components_ and would invalidate iterators.
void SceneObject::RunActivationHooks(bool now) {
  // Hooks may add components or flip activation again; a nested flip has then handled the
  // rest of this list.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
    if (now)
      components_[i]->HandleObjectActivated();
    else
      components_[i]->HandleObjectDeactivated();
  }
}

void SceneObject::MarkInScene(bool inScene) {
  Runtime* rt = inScene ? Runtime::Current() : nullptr;
  const bool announce = rt && rt->ArrivalsWatched();
  ForEachInSubtree([&](SceneObject& o) {
    // Objects already in the scene are not announced again. Activation is left alone here, so the
    // caller refreshes it afterwards.
    const bool entering = inScene && !o.inScene_;
    o.inScene_ = inScene;
    if (!announce || !entering) return;
    for (size_t i = 0; i < o.components_.size(); ++i) rt->AnnounceArrival(*o.components_[i]);
  });
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  ++Behaviour::componentEpoch_;
  // Watchers hear of the component before its activation hook runs, and owner_ is already set by
  // then.
  if (Runtime* rt = inScene_ ? Runtime::Current() : nullptr; rt && rt->ArrivalsWatched()) rt->AnnounceArrival(ref);
  if (activeInHierarchy_) ref.HandleObjectActivated();
  return ref;
}

Component* SceneObject::GetComponentByTypeName(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->TypeName() == typeName && !c->IsBeingDestroyed()) return c.get();
  return nullptr;
}

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    // For "A/B" the first pass matches "A" and leaves "B"; the second finds no slash and takes the
    // rest. An empty path yields this object. Only the first live child of a given name is
    // followed, with no backtracking to a later namesake.
    std::string_view segment = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->name_ == segment && !child->destroying_) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

int SceneObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : Runtime::Require().Roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  // A template root sits in neither a parent's list nor the runtime's, so it has no siblings to be
  // ordered among.
  if (!parent_ && !inScene_) return;
  // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. parent_
  // survives the detach, so it can still be read below.
  auto self = DetachFromParent();
  SceneObject* parent = parent_;
  if (parent) {
    parent->AdoptChild(std::move(self), index);
  } else {
    Runtime::Require().AdoptRoot(std::move(self), index < 0 ? 0 : index);
  }
}

// The caller receives ownership and must hand it on, since dropping the result destroys the object
// and its subtree.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
  if (!parent_) return Runtime::Require().ReleaseRoot(*this);
  auto& list = parent_->children_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      auto self = std::move(*it);
      list.erase(it);
      return self;
    }
  }
  return nullptr;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child, int index) {
  child->parent_ = this;
  // With three children, -1 and 7 both insert at 3, the end.
  size_t at = index < 0 ? children_.size() : std::min(static_cast<size_t>(index), children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // IsChildOf also counts the object itself, so this rejects both self-parenting and a cycle in
  // which the subtree would own itself.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("SetParent: '" + parent->Name() + "' is below '" + name_ + "'; an object cannot hang from itself");
    return;
  }
  if (!parent_ && !inScene_) {
    Log::Error("SetParent: '" + name_ + "' is the root of a template and cannot be moved");
    return;
  }
  // The world pose depends on the current ancestors, so it is read before the detach.
  Vector3 position = transform_->Position();
  Quaternion rotation = transform_->Rotation();
  Vector3 scale = transform_->LossyScale();

  auto self = DetachFromParent();
  parent_ = nullptr;
  if (parent) {
    parent->AdoptChild(std::move(self));
  } else {
    Runtime::Require().AdoptRoot(std::move(self));
  }
  bool inScene = parent ? parent->inScene_ : true;
  // Must come before RefreshActivation, which reads inScene_ to decide who is active.
  if (inScene != inScene_) MarkInScene(inScene);

  if (keepWorldPose) {
    transform_->SetPosition(position);
    transform_->SetRotation(rotation);
    Vector3 parentScale = parent ? parent->transform_->LossyScale() : Vector3(1.0f);
    // A world scale of 6 under a parent scale of 2 gives a local 3. A zero parent scale cannot be
    // divided out, so the world value is kept as it is.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    transform_->SetLocalScale({safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y), safeDiv(scale.z, parentScale.z)});
  }
  // The new parent can change the world pose even when the local values do not, so the version
  // rises in either case.
  transform_->Touch();
  if (!destroying_) RefreshActivation(parent ? parent->activeInHierarchy_ : true);
}

void SceneObject::EndSubtreeLife() {
  ForEachInSubtree([](SceneObject& o) {
    // Components end before their own object, and a parent before its children. Nothing is freed
    // here.
    for (auto& c : o.components_) c->EndLife();
    o.EndLife();
  });
}

}  // namespace engine

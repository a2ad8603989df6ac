/*
 * Copies a scene object tree and places the copy in the current runtime's scene. TreeCloner first
 * builds the objects and components, recording each original with its copy, and then goes through
 * the recorded pairs to copy fields by way of Reflect. The finished tree gets its new name and
 * only then is handed to the runtime. CloneTree stops before the renaming and the scene.
 */
#include "engine/core/Instantiate.h"

#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

class TreeCopyContext final : public CopyContext {
public:
  std::unordered_map<const Object*, Object*> map;
  Object* Map(Object* original) const override {
    // An object outside the copied tree has no entry, so a reference to it stays as it was.
    auto it = map.find(original);
    return it != map.end() ? it->second : original;
  }
};

}  // namespace

// Deep copy of a tree: structure first, so that every inner reference has a copy to point to,
// then the declared fields of every component.
class TreeCloner {
public:
  std::unique_ptr<SceneObject> Clone(const SceneObject& original) {
    auto root = Build(original);
    // Has to wait until Build has returned for the whole tree: a field may refer to an object that
    // comes later in the walk, and without its map entry the copy would keep pointing at the
    // original.
    for (auto& [from, to] : pairs_) CopyFields(*from, *to);
    return root;
  }

private:
  std::unique_ptr<SceneObject> Build(const SceneObject& src) {
    auto copy = std::make_unique<SceneObject>(src.Name());
    copy->tag_ = src.tag_;
    copy->layer_ = src.layer_;
    copy->activeSelf_ = src.activeSelf_;
    ctx_.map[&src] = copy.get();
    // The new object already has its own transform, so that one is paired with the source's
    // instead of being created.
    ctx_.map[src.transform_] = copy->transform_;
    pairs_.emplace_back(src.transform_, copy->transform_);
    // Starts at 1 because the transform was paired above.
    for (size_t i = 1; i < src.components_.size(); ++i) {
      Component* from = src.components_[i].get();
      if (from->IsBeingDestroyed()) continue;
      Component& made = copy->Attach(from->CreateSame());
      // The enabled flag is carried over here, apart from the reflected fields. The static_cast
      // relies on CreateSame making the same type as the source.
      if (auto* b = dynamic_cast<Behaviour*>(from)) static_cast<Behaviour&>(made).enabled_ = b->enabled_;
      ctx_.map[from] = &made;
      pairs_.emplace_back(from, &made);
    }
    for (const auto& child : src.children_)
      if (!child->IsBeingDestroyed()) copy->AdoptChild(Build(*child));
    return copy;
  }

  // Both components are of one type, so their fields come in the same order: collect the
  // source's, then copy into the copy's as they are visited (no names, no per-field allocation).
  class SourceFields final : public FieldVisitor {
  public:
    std::vector<FieldRef> fields;

  protected:
    void OnField(std::string_view, const FieldRef& field) override { fields.push_back(field); }
  };
  class CopyInto final : public FieldVisitor {
  public:
    CopyInto(const std::vector<FieldRef>& source, const CopyContext& ctx) : source_(source), ctx_(ctx) {}

  protected:
    void OnField(std::string_view, const FieldRef& field) override {
      // Pairs fields by position: the third field visited here takes the third one collected. The
      // check stops reads past the end of the source list.
      if (next_ < source_.size()) field.CopyFrom(source_[next_++].ptr, ctx_);
    }

  private:
    const std::vector<FieldRef>& source_;
    const CopyContext& ctx_;
    size_t next_ = 0;
  };

  void CopyFields(Component& from, Component& to) {
    // The collector is reused for each pair, so the previous component's fields must go first,
    // while the vector can keep its storage.
    source_.fields.clear();
    from.Reflect(source_);
    // A new copier for each pair starts again at the first field.
    CopyInto copier(source_.fields, ctx_);
    to.Reflect(copier);
  }

  TreeCopyContext ctx_;
  std::vector<std::pair<Component*, Component*>> pairs_;
  SourceFields source_;
};

// Each call uses its own TreeCloner, so no mapping from an earlier copy carries over.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original) { return TreeCloner().Clone(original); }

namespace {
std::unique_ptr<SceneObject> NamedClone(const SceneObject& original) {
  auto copy = CloneTree(original);
  // Only the root is renamed, "Crate" to "Crate(Clone)"; children keep their names.
  copy->SetName(original.Name() + "(Clone)");
  return copy;
}
}  // namespace

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
  return Runtime::Require().AddToScene(NamedClone(original), parent);
}

SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent) {
  return Runtime::Require().AddToScene(NamedClone(original), parent, position, rotation);
}

}  // namespace engine

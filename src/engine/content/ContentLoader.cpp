/*
 * Turns the parsed JSON of one content file into detached object trees or a data asset. Loading
 * has two stages: the Read methods build objects and components while references queue up through
 * DeferRef, then ResolveRefs binds them, so a reference may point to an object that stands later
 * in the file. The path of the value being read is kept in jsonPath_, which scopes push and pop
 * and Fail prints, so a failure has to be raised while its scope is still open. Other files are
 * reached through Resources, which loads each with a loader of its own. Attempt decides whether a
 * failed piece ends the load or is recorded.
 */
#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DidYouMean.h"
#include "engine/core/Layers.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// Expects `j` to be an object, which callers check first, since an iterator over any other JSON
// value has no key(). While collecting, each unknown key is recorded; otherwise the first one ends
// the load.
void CheckKeys(ContentLoader& ctx, const nlohmann::json& j, std::initializer_list<std::string_view> allowed) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (auto a : allowed) known = known || it.key() == a;
    if (!known) {
      JsonPathScope scope(ctx, it.key());
      // An unknown key spoils nothing else of the object.
      AttemptPiece(ctx, [&] {
        ctx.Fail("unknown key '" + it.key() + "'" + DidYouMean(it.key(), std::vector<std::string>(allowed.begin(), allowed.end())));
      });
    }
  }
}

// Every content file's path as references name them: relative, without ".json".
std::vector<std::string> ContentPaths() {
  // The error_code overloads turn a root that cannot be opened into an empty list, so a message
  // merely loses its suggestion.
  std::vector<std::string> paths;
  std::error_code ec;
  const auto& root = Resources::ContentRoot();
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json")
      paths.push_back(std::filesystem::relative(it->path(), root).replace_extension().generic_string());
  }
  // Directory iteration has no defined order; sorting keeps the suggestions the same from run to
  // run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// A referenced file that does not exist is this file's error, at the reference.
void RequireContentFile(ContentLoader& ctx, const std::string& path) {
  if (Resources::HasContentFile(path)) return;
  // The content directory is walked only on this failure path, so a reference that resolves never
  // pays for it.
  ctx.Fail("no content file '" + path + "'" + DidYouMean(path, ContentPaths()));
}

}  // namespace

void ContentLoader::Fail(std::string_view problem) {
  // Problems quote what the file holds (keys, names); a file can make those any length.
  constexpr size_t kLongestProblem = 2000;
  // Gives for example "levels/cave.json: /objects/0/layer: a layer is 0 to 31". The JSON path is
  // the one open at the moment of the throw.
  throw ContentError(path_ + ".json: " + JsonPathText() + ": " + ContentError::Shortened(problem, kLongestProblem));
}

std::string ContentLoader::JsonPathText() const { return ContentError::PathText(jsonPath_); }

std::unique_ptr<SceneObject> ContentLoader::LoadTemplate(const nlohmann::json& root) {
  if (!root.is_object()) Fail("a template is an object");
  auto tree = ReadObject(root);
  SceneObject* top = tree.get();
  // Paths in a template are relative to its root object, so "Arm/Hand" is searched from the root
  // down and an empty path means the root itself.
  ResolveRefs([top](std::string_view path) -> SceneObject* { return path.empty() ? top : top->Find(path); });
  return tree;
}

std::vector<std::unique_ptr<SceneObject>> ContentLoader::LoadScene(const nlohmann::json& root) {
  if (!root.is_object()) Fail("a scene is an object");
  CheckKeys(*this, root, {"objects", "description"});
  if (const auto* description = json::Find(root, "description")) {
    JsonPathScope scope(*this, "description");
    // The text is not used here; reading it only makes a description that is not a string an
    // error.
    json::AsString(*description, *this);
  }
  const auto* objects = json::Find(root, "objects");
  if (!objects || !objects->is_array()) Fail("a scene needs a list \"objects\"");
  std::vector<std::unique_ptr<SceneObject>> trees;
  JsonPathScope scope(*this, "objects");
  for (size_t i = 0; i < objects->size(); ++i) {
    JsonPathScope item(*this, std::to_string(i));
    // A root is not a piece of its own: a bad "name" or "layer" on it ends the load even while
    // collecting, whereas its components and children are attempted one by one.
    trees.push_back(ReadObject((*objects)[i]));
  }
  // The first segment picks the root and the rest is searched below it: "Room/Door/Handle" has its
  // slash at 4, so a root named "Room" is asked for "Door/Handle". Roots may share a name, so when
  // one does not hold the rest, the search goes on with the next. A path without a slash gives the
  // first root of that name.
  ResolveRefs([&trees](std::string_view path) -> SceneObject* {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& t : trees) {
      if (t->Name() != first) continue;
      if (slash == std::string_view::npos) return t.get();
      if (SceneObject* found = t->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
  });
  return trees;
}

std::shared_ptr<DataAsset> ContentLoader::LoadDataAsset(const nlohmann::json& root) {
  if (!root.is_object()) Fail("a data asset is an object");
  const auto* type = json::Find(root, "type");
  if (!type) Fail("a data asset needs a \"type\"");
  std::string typeName;
  {
    JsonPathScope scope(*this, "type");
    typeName = json::AsString(*type, *this);
  }
  auto asset = TypeRegistry::Instance().CreateDataAsset(typeName);
  if (!asset) {
    // The scope that read the type has closed by now, so it is opened again to make the error
    // point at "/type".
    JsonPathScope scope(*this, "type");
    Fail("unknown data asset type '" + typeName + "'" + DidYouMean(typeName, TypeRegistry::Instance().DataAssetNames()));
  }
  static constexpr std::string_view kSkip[] = {"type"};
  ReadFieldsJson(FieldsOf(*asset), root, *this, kSkip);
  // A data asset has no objects of its own: only asset references can resolve.
  ResolveRefs([](std::string_view) -> SceneObject* { return nullptr; });
  // Runs last, so that the asset sees its fields filled in and its references resolved.
  asset->OnLoaded(*this);
  return asset;
}

std::unique_ptr<SceneObject> ContentLoader::ReadObject(const nlohmann::json& j) {
  if (!j.is_object()) Fail("an object is a JSON object");
  // Each level of children is a level of recursion here and in every walk of the tree later.
  if (objectDepth_ >= kMaxObjectDepth)
    Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels of children");
  ++objectDepth_;
  // Counts down on an exception too. While collecting, a failed child is caught and its siblings
  // are still read, and they must start from the right depth.
  struct DepthScope {
    int& depth;
    ~DepthScope() { --depth; }
  } depthScope{objectDepth_};
  CheckKeys(*this, j, {"name", "tag", "layer", "active", "transform", "components", "children"});
  std::string name = "GameObject";
  if (auto* n = json::Find(j, "name")) {
    JsonPathScope scope(*this, "name");
    name = json::AsString(*n, *this);
  }
  auto object = SceneObject::CreateDetached(name);
  if (auto* tag = json::Find(j, "tag")) {
    JsonPathScope scope(*this, "tag");
    object->SetTag(json::AsString(*tag, *this));
  }
  if (auto* layer = json::Find(j, "layer")) {
    JsonPathScope scope(*this, "layer");
    object->SetLayer(ReadLayer(*layer));
  }
  if (auto* active = json::Find(j, "active")) {
    JsonPathScope scope(*this, "active");
    if (!active->is_boolean()) Fail("expected true or false");
    object->SetActive(active->get<bool>());
  }
  if (auto* t = json::Find(j, "transform")) {
    JsonPathScope scope(*this, "transform");
    ReadTransform(*t, object->GetTransform());
  }
  if (auto* comps = json::Find(j, "components")) {
    JsonPathScope scope(*this, "components");
    if (!comps->is_array()) Fail("expected a list");
    for (size_t i = 0; i < comps->size(); ++i) {
      JsonPathScope item(*this, std::to_string(i));
      // ReadComponent attaches as its last step, so a component that fails while collecting never
      // reaches the object.
      AttemptPiece(*this, [&] { ReadComponent((*comps)[i], *object); });
    }
  }
  if (auto* children = json::Find(j, "children")) {
    JsonPathScope scope(*this, "children");
    if (!children->is_array()) Fail("expected a list");
    for (size_t i = 0; i < children->size(); ++i) {
      JsonPathScope item(*this, std::to_string(i));
      // A child is adopted only once it has been read whole; one that fails is destroyed, and the
      // next child is tried.
      AttemptPiece(*this, [&] { object->AdoptChild(ReadObject((*children)[i])); });
    }
  }
  return object;
}

int ContentLoader::ReadLayer(const nlohmann::json& j) {
  if (j.is_number()) {
    // Compared as a double, so a huge number cannot wrap into the range.
    double layer = j.get<double>();
    // The range is tested first, so the cast only sees values an int can hold. The second test
    // refuses fractions: 3.0 passes as layer 3, but 3.5 casts to 3 and differs.
    if (!(layer >= 0 && layer < Layers::kCount) || layer != static_cast<int>(layer)) Fail("a layer is 0 to 31");
    return static_cast<int>(layer);
  }
  std::string name = json::AsString(j, *this);
  int layer = Layers::NameToLayer(name);
  if (layer < 0) Fail("no layer named '" + name + "'");
  return layer;
}

void ContentLoader::ReadTransform(const nlohmann::json& j, Transform& t) {
  if (!j.is_object()) Fail("expected an object");
  CheckKeys(*this, j, {"position", "euler", "rotation", "scale"});
  // Each key, when present, is read with its own path segment for error messages.
  auto read = [&](const char* key, auto& value, auto apply) {
    const auto* v = json::Find(j, key);
    if (!v) return;
    JsonPathScope scope(*this, key);
    FieldTraits<std::remove_reference_t<decltype(value)>>::FromJson(value, *v, *this);
    apply(value);
  };
  // The reader picks its FieldTraits by the type of these variables. They are applied only for
  // keys that are present, so a missing key leaves that part of the transform as it was.
  Vector3 position, euler, scale;
  Quaternion rotation;
  read("position", position, [&](const Vector3& p) { t.SetLocalPosition(p); });
  read("euler", euler, [&](const Vector3& e) { t.SetLocalEulerAngles(e); });
  // Applied after "euler", so when a file gives both, the quaternion is set last.
  read("rotation", rotation, [&](const Quaternion& q) { t.SetLocalRotation(q); });
  read("scale", scale, [&](const Vector3& s) { t.SetLocalScale(s); });
}

void ContentLoader::ReadComponent(const nlohmann::json& j, SceneObject& owner) {
  if (!j.is_object()) Fail("a component is an object");
  const auto* type = json::Find(j, "type");
  if (!type) Fail("a component needs a \"type\"");
  std::string typeName;
  {
    JsonPathScope scope(*this, "type");
    typeName = json::AsString(*type, *this);
  }
  std::unique_ptr<Component> made;
  // Each object already has its transform, so a file cannot add one as a component.
  if (typeName == Transform::kTypeName) {
    Fail("the transform is given by the object's \"transform\" key");
  }
  made = TypeRegistry::Instance().CreateComponent(typeName);
  if (!made) {
    JsonPathScope scope(*this, "type");
    Fail("unknown component type '" + typeName + "'" + DidYouMean(typeName, TypeRegistry::Instance().ComponentNames()));
  }
  if (auto* enabled = json::Find(j, "enabled")) {
    JsonPathScope scope(*this, "enabled");
    auto* behaviour = dynamic_cast<Behaviour*>(made.get());
    if (!behaviour) Fail("only behaviours have \"enabled\"");
    if (!enabled->is_boolean()) Fail("expected true or false");
    behaviour->SetEnabled(enabled->get<bool>());
  }
  static constexpr std::string_view kSkip[] = {"type", "enabled", "fields"};
  // One field list serves both passes below. The nested "fields" are read second and with nothing
  // skipped, so there "type" and "enabled" count as fields.
  auto fields = FieldsOf(*made);
  ReadFieldsJson(fields, j, *this, kSkip);
  // A field named like one of the component object's own keys ("type", "enabled") is
  // written inside "fields" instead.
  if (auto* nested = json::Find(j, "fields")) {
    JsonPathScope scope(*this, "fields");
    if (!nested->is_object()) Fail("expected an object of fields");
    ReadFieldsJson(fields, *nested, *this);
  }
  // Ownership passes to the object only here; a failure above destroys the component along with
  // `made`.
  owner.Attach(std::move(made));
}

void ContentLoader::DeferRef(std::string path, bool asset, std::string component,
                             std::function<bool(SceneObject&, Component*)> assign) {
  // The JSON path is copied because the scopes around the reference will have closed by the time
  // it is resolved.
  pending_.push_back({std::move(path), asset, std::move(component), std::move(assign), jsonPath_});
}

// Unlike an object or template reference, an asset is loaded at once, while the field is being
// read.
std::shared_ptr<DataAsset> ContentLoader::LoadDataAsset(std::string_view path) {
  RequireContentFile(*this, std::string(path));
  try {
    return Resources::RequireDataAsset(path);
  } catch (const ContentError& e) {
    // The inner message goes last on purpose: ContentError::WithoutRepeats drops an error that
    // only repeats another one at its end.
    Fail("the data asset '" + std::string(path) + "' cannot be loaded: " + e.what());
  }
}

// The template at `path`, loaded (once) on its own. Its own errors name its file; they are
// reported here too, so that the file referring to it is named as well.
const SceneObject& ContentLoader::ReferencedTemplate(const std::string& path) {
  RequireContentFile(*this, path);
  try {
    return Resources::RequireTemplate(path);
  } catch (const ContentError& e) {
    // Checked only after the load has failed, so a good template is not read a second time.
    if (IsDataAssetFile(path)) Fail("'" + path + "' is a data asset, not a template");
    Fail("the template '" + path + "' cannot be loaded: " + e.what());
  }
}

// Judges by shape: a "type" without "components" or "children". A file that cannot be read gives
// false, so the caller goes on to report the original error.
bool ContentLoader::IsDataAssetFile(const std::string& path) {
  try {
    const nlohmann::json j = ReadJson(path);
    return j.is_object() && j.contains("type") && !j.contains("components") && !j.contains("children");
  } catch (const ContentError&) {
    return false;
  }
}

void ContentLoader::ResolveRefs(const std::function<SceneObject*(std::string_view)>& find) {
  // The queue is taken out first, so that a reference deferred during resolving could not grow the
  // vector being walked. The clear() below is needed because a moved-from vector has no specified
  // content.
  auto pending = std::move(pending_);
  pending_.clear();
  auto outerPath = jsonPath_;
  for (auto& ref : pending) {
    // Puts back the place where the reference was written, so that Fail names that field.
    jsonPath_ = ref.jsonPath;
    AttemptPiece(*this, [&] { ResolveRef(ref, find); });
  }
  // Scopes still open in the caller, such as "objects" in LoadScene, will pop from this path, so
  // it must be theirs again.
  jsonPath_ = std::move(outerPath);
}

void ContentLoader::ResolveRef(PendingRef& ref, const std::function<SceneObject*(std::string_view)>& find) {
  SceneObject* target = nullptr;
  if (ref.asset) {
    // `assign` takes a mutable object, but this is the cached template that all references to the
    // path share; changing it would change it for each of them.
    target = const_cast<SceneObject*>(&ReferencedTemplate(ref.path));
  } else {
    target = find(ref.path);
    if (!target) Fail("no object at '" + ref.path + "' in this file");
  }
  Component* component = nullptr;
  // With no component named, the reference is to the object itself and `assign` receives null.
  if (!ref.component.empty()) {
    component = ref.component == Transform::kTypeName ? &target->GetTransform()
                                                        : target->GetComponentByTypeName(ref.component);
    if (!component) Fail("'" + target->Name() + "' has no " + ref.component);
  }
  // `assign` returns false when the target is not of the kind the field accepts.
  if (!ref.assign(*target, component))
    Fail("'" + (ref.path.empty() ? target->Name() : ref.path) + "' does not hold what this field refers to");
}

void ContentLoader::Attempt(void (*run)(void*), void* piece) {
  // Outside collecting, the exception passes straight through and ends the load.
  if (!collecting_) return run(piece);
  // References the failed piece asked for may point into what it left half-made.
  const size_t pendingBefore = pending_.size();
  try {
    run(piece);
  } catch (const ContentError& e) {
    errors_.emplace_back(e.what());
    // With 3 references queued before the piece and 2 more added by it, the queue shrinks back to
    // 3. Otherwise ResolveRefs would later call `assign` for a component that has been destroyed.
    pending_.resize(pendingBefore);
  }
}

}  // namespace engine

/*
 * Lends out copies of template objects and takes them back for reuse, so that a loan makes a new
 * copy only when no idle one is left. Registering a template stores its create function and fills
 * a queue of idle copies; a loan takes the oldest, lists it as borrowed and activates it, and a
 * release sends it back to the queue it was made for. Templates must be registered before they can
 * be lent. The maps and the root are static, while the list of loans belongs to the instance.
 */
#include "kit/manager/PrefabsPoolManager.h"

#include <algorithm>

namespace Scripts::KestGameKit::Manager {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;

engine::RuntimeStatic<std::unique_ptr<PrefabsPoolManager>> PrefabsPoolManager::_instance;
engine::RuntimeStatic<std::unordered_map<int, PrefabsPoolManager::CreateFunc>> PrefabsPoolManager::prefabDict;
engine::RuntimeStatic<std::unordered_map<int, std::shared_ptr<PrefabsPoolManager::CopyQueue>>>
    PrefabsPoolManager::availableObjs;
// Keyed by the copy's instance id, unlike the two maps above, which use the template's. This is
// how a release finds the home queue from the copy alone.
engine::RuntimeStatic<std::unordered_map<int, std::shared_ptr<PrefabsPoolManager::CopyQueue>>>
    PrefabsPoolManager::belongQueueDict;
engine::RuntimeStatic<Ref<Transform>> PrefabsPoolManager::root;
engine::RuntimeStatic<PrefabsPoolManager::RootProvider> PrefabsPoolManager::rootProvider;

PrefabsPoolManager* PrefabsPoolManager::Instance() {
  if (!_instance.Get()) _instance = std::unique_ptr<PrefabsPoolManager>(new PrefabsPoolManager());
  return _instance.Get().get();
}

Transform* PrefabsPoolManager::Root() {
  // A destroyed root also reads as empty here, so the provider is asked again.
  if (!root.Get() && rootProvider.Get()) root = Ref<Transform>(rootProvider.Get()());
  return root.Get().Get();
}

void PrefabsPoolManager::SetRootProvider(RootProvider provider) {
  rootProvider = std::move(provider);
  // Dropping the cached root makes the next Root() call ask the new provider.
  root = Ref<Transform>();
}

bool PrefabsPoolManager::RegisterPrefab(const Ref<SceneObject>& prefab, CreateFunc create, int poolSize) {
  if (!prefab || prefabDict->count(prefab->GetInstanceID()) > 0) return false;
  // This entry must come first: InitPrefabPool refuses an id without one, and CreateCopy looks the
  // function up by it.
  prefabDict->emplace(prefab->GetInstanceID(), std::move(create));
  InitPrefabPool(prefab, poolSize);
  return true;
}

bool PrefabsPoolManager::InitPrefabPool(const Ref<SceneObject>& prefab, int size) {
  if (!prefab) return false;
  int id = prefab->GetInstanceID();
  // Without a create function there is nothing to fill with, and a second queue would strand
  // the copies of the first.
  if (prefabDict->count(id) == 0 || availableObjs->count(id) > 0) return false;
  prefab->SetActive(false);
  auto queue = std::make_shared<CopyQueue>();
  // A size of zero or less makes no copies but still leaves the template with an empty queue.
  for (int i = 0; i < size; ++i) queue->push_back(CreateCopy(id, Root(), queue));
  availableObjs->emplace(id, queue);
  return true;
}

Ref<SceneObject> PrefabsPoolManager::GetPrefab(const Ref<SceneObject>& prefab, Transform* parent) {
  return ActiveSceneObject(TakeCopy(prefab, parent));
}

Ref<SceneObject> PrefabsPoolManager::GetPrefab(const Ref<SceneObject>& prefab, const engine::Vector3& position,
                                               Transform* parent) {
  Ref<SceneObject> copy = TakeCopy(prefab, parent);
  if (copy) copy->GetTransform().SetPosition(position);
  return ActiveSceneObject(copy);
}

Ref<SceneObject> PrefabsPoolManager::TakeCopy(const Ref<SceneObject>& prefab, Transform* parent) {
  if (!prefab) return nullptr;
  if (!parent) parent = Root();
  int id = prefab->GetInstanceID();
  if (prefabDict->count(id) == 0) return nullptr;

  Ref<SceneObject> copy;
  auto found = availableObjs->find(id);
  if (found == availableObjs->end()) {
    auto queue = std::make_shared<CopyQueue>();
    copy = CreateCopy(id, parent, queue);
    queue->push_back(CreateCopy(id, parent, queue));
    availableObjs->emplace(id, queue);
  } else {
    // Holding the queue itself matters because creating a copy may register other templates, which
    // can invalidate `found`.
    std::shared_ptr<CopyQueue> queue = found->second;
    copy = TakeOldest(*queue);
    // With a pool of 2 and no releases, the third loan makes two copies and leaves one spare, the
    // fourth takes that spare, and the fifth makes two again.
    if (!copy) {
      queue->push_back(CreateCopy(id, parent, queue));
      copy = CreateCopy(id, parent, queue);
    }
  }
  return copy;
}

Ref<SceneObject> PrefabsPoolManager::ActiveSceneObject(const Ref<SceneObject>& copy) {
  if (!copy) return copy;
  // Listed before it wakes, so a hook that releases the copy at once finds the loan to remove.
  brorrowList.push_back(copy);
  copy->SetActive(true);
  return copy;
}

void PrefabsPoolManager::ReleaseSceneObject(const Ref<SceneObject>& copy, bool isReturn) {
  SceneObject* object = copy.Get();
  if (!object) return;
  auto found = belongQueueDict->find(object->GetInstanceID());
  if (found == belongQueueDict->end()) return;
  std::shared_ptr<CopyQueue> queue = found->second;
  // Queued twice, one copy would later be handed to two borrowers at once.
  if (std::find(queue->begin(), queue->end(), copy) != queue->end()) return;

  Transform* poolRoot = Root();
  object->SetParent(poolRoot ? &poolRoot->GameObject() : nullptr, true);
  object->SetActive(false);
  if (isReturn) {
    auto borrowed = std::find(brorrowList.begin(), brorrowList.end(), copy);
    if (borrowed != brorrowList.end()) brorrowList.erase(borrowed);
  }
  // Queued last, so hooks run by the deactivation cannot borrow this copy while it is still being
  // put away.
  queue->push_back(copy);
}

void PrefabsPoolManager::ReleaseAllSceneObject() {
  // Deactivation runs the copies' hooks, which may borrow again; those new loans stay listed.
  std::vector<Ref<SceneObject>> borrowed = std::move(brorrowList);
  brorrowList.clear();
  // The loans have already left the list, so false skips searching it for each copy.
  for (const Ref<SceneObject>& copy : borrowed) ReleaseSceneObject(copy, false);
}

const PrefabsPoolManager::CopyQueue* PrefabsPoolManager::AvailableObjects(const Ref<SceneObject>& prefab) {
  if (!prefab) return nullptr;
  auto found = availableObjs->find(prefab->GetInstanceID());
  return found == availableObjs->end() ? nullptr : found->second.get();
}

SceneObject& PrefabsPoolManager::CreateCopy(int prefabId, Transform* parent, const std::shared_ptr<CopyQueue>& queue) {
  // A copy of the function: creating may register other templates and move the map's entries.
  CreateFunc create = prefabDict->at(prefabId);
  SceneObject& copy = create(parent);
  belongQueueDict.Get()[copy.GetInstanceID()] = queue;
  return copy;
}

Ref<SceneObject> PrefabsPoolManager::TakeOldest(CopyQueue& queue) {
  // A spare made under a borrower's parent dies with that parent; handing it out would
  // reach through a dead object.
  while (!queue.empty()) {
    Ref<SceneObject> copy = queue.front();
    queue.pop_front();
    if (copy) return copy;
  }
  return nullptr;
}

}  // namespace Scripts::KestGameKit::Manager

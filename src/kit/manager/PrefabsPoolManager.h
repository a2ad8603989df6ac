#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"

namespace Scripts::KestGameKit::Manager {

/// Reusable copies of template objects. A template is registered once with a create function
/// and an initial count; callers borrow an active copy and release it later, which
/// deactivates it, moves it under the pool root and queues it for the next borrower.
/// Templates are told apart by identity (their instance id); registrations, queues and
/// idle copies last for the runtime.
class PrefabsPoolManager {
public:
  static constexpr int DEFAULT_POOL_SIZE = 10;

  /// Makes a new copy of a template under the given parent (null: a scene root).
  using CreateFunc = std::function<engine::SceneObject&(engine::Transform* parent)>;
  /// Idle copies of one template, oldest first. Shared by the template's entry and by the
  /// entry of every copy that goes back into it.
  using CopyQueue = std::deque<engine::Ref<engine::SceneObject>>;
  /// Where the pool root comes from; the game manager supplies its `otherRoot` here.
  using RootProvider = std::function<engine::Transform*()>;

  static PrefabsPoolManager* Instance();

  /// The pool root, fetched from the root provider when it is missing or destroyed; null when
  /// no provider is set or it has none.
  static engine::Transform* Root();
  /// Sets where Root() asks for the pool root (cleared with the runtime). The game manager
  /// installs one answering its `otherRoot`; tests install their own.
  static void SetRootProvider(RootProvider provider);

  /// False for a null template or one already registered (the first create function stays).
  bool RegisterPrefab(const engine::Ref<engine::SceneObject>& prefab, CreateFunc create,
                      int poolSize = DEFAULT_POOL_SIZE);
  /// Deactivates the template and fills its queue with `size` copies under the root. False for a
  /// null template, an unregistered one or one that already has a queue.
  bool InitPrefabPool(const engine::Ref<engine::SceneObject>& prefab, int size);
  /// An active copy, or null for a null or unregistered template. A dry queue grows by two:
  /// one copy handed out, one left in reserve.
  engine::Ref<engine::SceneObject> GetPrefab(const engine::Ref<engine::SceneObject>& prefab,
                                             engine::Transform* parent = nullptr);
  /// As GetPrefab, with the copy placed at the world `position` before it wakes, so whatever
  /// starts on waking (a particle burst) starts there.
  engine::Ref<engine::SceneObject> GetPrefab(const engine::Ref<engine::SceneObject>& prefab,
                                             const engine::Vector3& position,
                                             engine::Transform* parent = nullptr);
  engine::Ref<engine::SceneObject> ActiveSceneObject(const engine::Ref<engine::SceneObject>& copy);
  /// Puts a copy back under the root, inactive, at the end of its queue. Objects that did not
  /// come from the pool, destroyed ones and copies already waiting in their queue are left alone.
  void ReleaseSceneObject(const engine::Ref<engine::SceneObject>& copy, bool isReturn = true);
  void ReleaseAllSceneObject();

  /// Copies currently borrowed, in borrowing order.
  const std::vector<engine::Ref<engine::SceneObject>>& BorrowedObjects() const { return brorrowList; }
  /// The idle copies of a template, oldest first; null when it has no queue.
  static const CopyQueue* AvailableObjects(const engine::Ref<engine::SceneObject>& prefab);

private:
  PrefabsPoolManager() = default;

  /// An idle copy of a registered template, made when none is left; not yet woken or lent.
  engine::Ref<engine::SceneObject> TakeCopy(const engine::Ref<engine::SceneObject>& prefab,
                                            engine::Transform* parent);
  static engine::SceneObject& CreateCopy(int prefabId, engine::Transform* parent,
                                         const std::shared_ptr<CopyQueue>& queue);
  /// The oldest copy that still exists, dropping destroyed ones on the way; null when none is left.
  static engine::Ref<engine::SceneObject> TakeOldest(CopyQueue& queue);

  static engine::RuntimeStatic<std::unique_ptr<PrefabsPoolManager>> _instance;
  static engine::RuntimeStatic<std::unordered_map<int, CreateFunc>> prefabDict;
  static engine::RuntimeStatic<std::unordered_map<int, std::shared_ptr<CopyQueue>>> availableObjs;
  static engine::RuntimeStatic<std::unordered_map<int, std::shared_ptr<CopyQueue>>> belongQueueDict;
  static engine::RuntimeStatic<engine::Ref<engine::Transform>> root;
  static engine::RuntimeStatic<RootProvider> rootProvider;

  std::vector<engine::Ref<engine::SceneObject>> brorrowList;
};

}  // namespace Scripts::KestGameKit::Manager

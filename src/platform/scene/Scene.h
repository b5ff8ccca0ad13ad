#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectModel.h"
#include "platform/scene/Registry.h"
#include "platform/scene/RoutineScheduler.h"

namespace zr {

struct Services;
class PhysicsWorld;

/// One loaded screen: its objects, their components and routines, and its physics world.
/// Unloading the screen destroys all of it.
class Scene {
 public:
  Scene(Services& services, int screenIndex);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Services& services() const { return *serviceSet; }
  int screenIndex() const { return index; }
  PhysicsWorld& physics() { return *physicsWorld; }
  RoutineScheduler& routines() { return scheduler; }

  /// Creates an empty object, optionally under parent (at the parent's origin).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// Creates an object from a model at a world position and rotation (Euler degrees).
  GameObject& instantiate(const ObjectModel& model, Vec3 position, Vec3 eulerAngles = {}, GameObject* parent = nullptr);
  /// Marks the object and its descendants for destruction at the end of the frame.
  void destroy(GameObject& object);

  /// First object with this name in creation order (including ones marked for destruction,
  /// which live until the end of the frame), or nullptr.
  GameObject* find(std::string_view name) const;
  /// First component of type T on any object, or nullptr.
  template <class T>
  T* findComponent() const {
    for (const auto& o : objects)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& allObjects() const { return objects; }
  /// Objects created plus objects destroyed since the scene was built; frame statistics use it
  /// to tell frames that change the scene from steady ones.
  std::uint64_t objectChanges() const { return changes; }
  /// Moves whenever an object is created, destroyed, switched on or off, or re-parented; a UI
  /// canvas lays its hierarchy out again when it has moved.
  std::uint64_t hierarchyRevision() const { return hierarchyChanges; }
  void noteHierarchyChange() { ++hierarchyChanges; }

  /// A paused world: the game clock stands still, no physics step runs and frames last 0 s for
  /// the components; input, per-frame callbacks and drawing go on (a pause screen uses them).
  void setWorldPaused(bool value) { paused = value; }
  bool worldPaused() const { return paused; }
  /// Stops the world for a moment (a hit-stop): while at least one hold is on, fixed steps run
  /// nothing (no fixed-step callbacks, no physics), so everything that moves by step stands still.
  /// Unlike a pause, the game clock and per-frame callbacks go on. Each hold is released once.
  void holdWorld() { ++worldHolds; }
  void releaseWorld() {
    if (worldHolds > 0) --worldHolds;
  }
  bool worldHeld() const { return worldHolds > 0; }

  /// The registry of members of kind T (created on first use).
  template <class T>
  Registry<T>& registry() {
    auto& slot = registries[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<Registry<T>>();
    return static_cast<Registry<T>&>(*slot);
  }

  // Frame phases, called by the engine in this order.
  /// Per-step callbacks, one physics step, then the contact events of that step; nothing while
  /// the world is held.
  void fixedStep();
  /// Per-frame callbacks in creation order, then the routines due this frame.
  void update();
  /// Routines waiting for the end of the frame.
  void endOfFrame();
  /// Destroys the objects marked during the frame.
  void flushDestroyed();

  /// Delivers a contact-begin report to every live component of the object.
  void dispatchContactBegin(GameObject& object, const Contact& contact);
  /// Delivers a trigger-exit report to every live component of the object.
  void dispatchTriggerExit(GameObject& object, const Contact& contact);

  /// The fixed steps of the next frame count from the end of this one: time left over from earlier
  /// frames is dropped, so a run that starts here steps the same however long the menu was open.
  void restartFixedSteps() { fixedStepsRestarted = true; }
  /// Whether restartFixedSteps was asked for since the last call; the engine asks once a frame.
  bool takeFixedStepRestart() { return std::exchange(fixedStepsRestarted, false); }

  void registerComponent(Component& component);
  int componentCount() const { return static_cast<int>(components.size()); }

 private:
  void startPending();
  void markDestroying(GameObject& object);

  Services* serviceSet;
  int index;
  std::unordered_map<std::type_index, std::unique_ptr<RegistryBase>> registries;
  std::unique_ptr<PhysicsWorld> physicsWorld;
  RoutineScheduler scheduler;
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<Component*> components;
  std::vector<Component*> unstarted;
  std::vector<GameObject*> destroyQueue;
  std::uint64_t changes = 0;
  std::uint64_t hierarchyChanges = 0;
  bool paused = false;
  int worldHolds = 0;
  bool fixedStepsRestarted = false;
};

}  // namespace zr

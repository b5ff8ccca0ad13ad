/*
 * Owns a screen's objects and drives their components through the frame. New components wait in
 * unstarted until they are active and enabled, and get onStart before any step or update callback.
 * destroy only marks a subtree and queues its root; flushDestroyed later runs the onDestroy hooks,
 * purges the raw pointers from the lists and frees the objects last.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/physics/PhysicsWorld.h"

namespace zr {

Scene::Scene(Services& services, int screenIndex)
    : serviceSet(&services),
      index(screenIndex),
      physicsWorld(std::make_unique<PhysicsWorld>(*this)),
      scheduler(services.time) {
  objects.reserve(256);
  components.reserve(512);
  destroyQueue.reserve(64);
}

Scene::~Scene() {
  // All hooks run before any object is freed, so an onDestroy can still reach other objects and
  // the registries.
  for (Component* c : components) {
    scheduler.stopAll(*c);
    c->onDestroy();
  }
  components.clear();
  objects.clear();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  ++changes;
  ++hierarchyChanges;
  GameObject& object = *objects.back();
  if (parent) {
    object.transform().setParent(&parent->transform());
    object.transform().setLocalPosition({});
  }
  return object;
}

GameObject& Scene::instantiate(const ObjectModel& model, Vec3 position, Vec3 eulerAngles, GameObject* parent) {
  GameObject& object = createObject(model.name, parent);
  object.transform().setPosition(position);
  object.transform().setEulerAngles(eulerAngles);
  // Runs after placement, so the onCreate hooks of components added here see the object's given
  // position and rotation.
  if (model.build) model.build(object);
  return object;
}

void Scene::destroy(GameObject& object) {
  // A marked object is already queued or goes with a queued ancestor.
  if (object.destroying) return;
  markDestroying(object);
  destroyQueue.push_back(&object);
}

void Scene::markDestroying(GameObject& object) {
  object.destroying = true;
  for (Transform* child : object.transform().children()) markDestroying(child->gameObject());
}

GameObject* Scene::find(std::string_view name) const {
  for (const auto& o : objects)
    if (o->name() == name) return o.get();
  return nullptr;
}

void Scene::registerComponent(Component& component) {
  components.push_back(&component);
  unstarted.push_back(&component);
}

void Scene::startPending() {
  if (unstarted.empty()) return;
  // Components of inactive objects wait until their object becomes active.
  for (std::size_t i = 0; i < unstarted.size(); ++i) {
    Component* c = unstarted[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    // Cleared before onStart, which may add components; the loop rereads the size, so those can
    // start in this same pass.
    unstarted[i] = nullptr;
    c->started = true;
    c->onStart();
  }
  std::erase(unstarted, nullptr);
}

void Scene::fixedStep() {
  startPending();
  // A hold does not delay onStart, only the step callbacks and physics.
  if (worldHeld()) return;
  // Components added by a callback land past count and wait for the next step. Indexing also
  // survives the vector growing.
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components[i];
    if (c->fixedUpdates && c->started && c->isActiveAndEnabled()) c->onFixedUpdate();
  }
  physicsWorld->step(services().time.fixedDeltaTime);
  physicsWorld->deliverEvents();
}

void Scene::update() {
  startPending();
  // As in fixedStep, components added by these callbacks get their first onUpdate next frame.
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components[i];
    if (c->updates && c->started && c->isActiveAndEnabled()) c->onUpdate();
  }
  scheduler.resumeFrameWaits();
}

void Scene::endOfFrame() { scheduler.resumeEndOfFrame(); }

void Scene::dispatchContactBegin(GameObject& object, const Contact& contact) {
  // An earlier callback may have destroyed the object, which stays allocated until the flush but
  // gets no more reports.
  if (object.destroying) return;
  for (const auto& c : object.components)
    if (c->started && c->isActiveAndEnabled() && !object.destroying) c->onContactBegin(contact);
}

void Scene::dispatchTriggerExit(GameObject& object, const Contact& contact) {
  if (object.destroying) return;
  for (const auto& c : object.components)
    if (c->started && c->isActiveAndEnabled() && !object.destroying) c->onTriggerExit(contact);
}

void Scene::flushDestroyed() {
  if (destroyQueue.empty()) return;
  // onDestroy may destroy further objects; run until nothing new was marked.
  std::size_t handled = 0;
  while (handled < destroyQueue.size()) {
    const std::size_t end = destroyQueue.size();
    for (; handled < end; ++handled) {
      std::vector<Component*> dying;
      // Inactive descendants are included because they are freed too and need their onDestroy.
      destroyQueue[handled]->getComponentsInChildren(dying, true);
      for (Component* c : dying) {
        // Ends the routines while the component they belong to still exists.
        scheduler.stopAll(*c);
        c->onDestroy();
      }
    }
  }
  // Both predicates read through the component, so the lists must be purged before the objects are
  // freed.
  std::erase_if(components, [](Component* c) { return c->gameObject().destroying; });
  std::erase_if(unstarted, [](Component* c) { return c->gameObject().destroying; });
  for (GameObject* o : destroyQueue) {
    Transform* parent = o->transform().parent();
    // Unlinks the object from a parent that lives on; links inside a dying subtree go with it.
    if (parent && !parent->gameObject().destroying) o->transform().setParent(nullptr);
  }
  destroyQueue.clear();
  // Descendants have their own entries in objects, so destroying a parent with two children adds
  // 3.
  changes += static_cast<std::uint64_t>(
      std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o->destroying; }));
  ++hierarchyChanges;
}

}  // namespace zr

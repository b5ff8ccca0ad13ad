/*
 * Keeps an object's components and its cached active-in-hierarchy state. Reading the state
 * computes it through the parents when unknown; switching an object forgets it down the subtree.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace zr {

GameObject::GameObject(Scene& scene, std::string name)
    : owner(&scene), objectName(std::move(name)), objectTransform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  if (!hierarchyKnown) {
    const Transform* parent = objectTransform.parent();
    // An inactive object answers false without asking its parent, and that holds until its own
    // flag changes.
    hierarchyActive = active && (!parent || parent->gameObject().activeInHierarchy());
    hierarchyKnown = true;
  }
  return hierarchyActive;
}

void GameObject::setActive(bool value) {
  if (active == value) return;
  active = value;
  forgetHierarchyState();
  owner->noteHierarchyChange();
}

void GameObject::forgetHierarchyState() const {
  if (!hierarchyKnown) return;
  hierarchyKnown = false;
  for (const Transform* child : objectTransform.children()) child->gameObject().forgetHierarchyState();
}

void GameObject::attach(std::unique_ptr<Component> component) {
  // Refers to the heap object, so it stays valid if onCreate adds components and the vector grows.
  Component& c = *component;
  c.owner = this;
  components.push_back(std::move(component));
  owner->registerComponent(c);
  c.onCreate();
}

}  // namespace zr

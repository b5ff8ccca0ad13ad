#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace zr {

GameObject::GameObject(Scene& scene, std::string name)
    : owner(&scene), objectName(std::move(name)), objectTransform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &objectTransform; t; t = t->parent())
    if (!t->gameObject().active) return false;
  return true;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner = this;
  components.push_back(std::move(component));
  owner->registerComponent(c);
  c.onCreate();
}

}  // namespace zr

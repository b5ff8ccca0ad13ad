#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace zr {

class Scene;

/// A scene object: name, tag, active flag, transform and components. Created and owned by its Scene.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return objectName; }
  void setName(std::string value) { objectName = std::move(value); }
  const std::string& tag() const { return objectTag; }
  void setTag(std::string value) { objectTag = std::move(value); }
  bool compareTag(std::string_view value) const { return objectTag == value; }

  bool activeSelf() const { return active; }
  /// Active itself and every ancestor active. Kept until this object or an ancestor is switched
  /// or re-parented, so the per-callback checks do not walk the parent chain.
  bool activeInHierarchy() const;
  void setActive(bool value);

  Transform& transform() { return objectTransform; }
  const Transform& transform() const { return objectTransform; }
  Scene& scene() const { return *owner; }
  /// True once destruction is requested; the object goes at the end of the frame.
  bool isBeingDestroyed() const { return destroying; }

  /// Adds a component of type T built from args; onCreate runs before this returns.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }

  /// First component of type T on this object, or nullptr.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  /// First component of type T on this object or its descendants (depth first), or nullptr.
  /// Inactive descendants are searched only when includeInactive is true.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const Transform* child : objectTransform.children())
      if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  /// Every component of type T on this object and its descendants, depth first.
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const Transform* child : objectTransform.children())
      child->gameObject().getComponentsInChildren<T>(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& allComponents() const { return components; }

 private:
  friend class Scene;
  friend class Transform;
  void attach(std::unique_ptr<Component> component);
  // Drops the kept hierarchy state of this object and its descendants. A descendant's state is
  // only ever known when its parent's is, so the walk stops where it is already unknown.
  void forgetHierarchyState() const;

  Scene* owner;
  std::string objectName;
  std::string objectTag = "Untagged";
  bool active = true;
  bool destroying = false;
  mutable bool hierarchyKnown = false;
  mutable bool hierarchyActive = false;
  Transform objectTransform;
  std::vector<std::unique_ptr<Component>> components;
};

}  // namespace zr

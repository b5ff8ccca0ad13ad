#pragma once

#include <functional>
#include <string>

namespace zr {

class GameObject;

/// A recipe for scene objects (a prefab): creating an object from it gives the new object its
/// name, then lets build add the components and children.
struct ObjectModel {
  std::string name;
  std::function<void(GameObject&)> build;
};

}  // namespace zr

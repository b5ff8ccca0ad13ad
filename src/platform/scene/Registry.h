#pragma once

#include <algorithm>
#include <vector>

namespace zr {

class RegistryBase {
 public:
  virtual ~RegistryBase() = default;
};

/// Creation-ordered list of the live members of one kind in a scene (sprites, canvases, ...),
/// so that systems reach them without searching the object tree every frame.
template <class T>
class Registry final : public RegistryBase {
 public:
  void add(T* item) { members.push_back(item); }
  void remove(T* item) { std::erase(members, item); }
  const std::vector<T*>& items() const { return members; }

 private:
  std::vector<T*> members;
};

}  // namespace zr

#pragma once

#include <vector>

namespace zr {

/// Data-access contract for items of type T. Declared for content tooling; the game has no
/// implementation. `delete` is a keyword, hence deleteItem.
template <typename T>
class Dao {
 public:
  virtual ~Dao() = default;
  /// Adds item.
  virtual void create(T item) = 0;
  /// The item with that id.
  virtual T read(int id) = 0;
  /// Replaces the stored item with the same id.
  virtual void update(T item) = 0;
  /// Removes item.
  virtual void deleteItem(T item) = 0;
  /// Every stored item.
  virtual std::vector<T> list() = 0;
};

}  // namespace zr

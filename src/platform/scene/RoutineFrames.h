#pragma once

#include <cstddef>

namespace zr {

/// Storage of routines' coroutine frames. A finished routine's frame is kept, by size class, for
/// the next routine of that size, so starting routines in play allocates nothing once each kind
/// has run. Each thread keeps its own frames (a routine lives on the thread of its scene).
class RoutineFrames {
 public:
  RoutineFrames() = delete;

  /// A block of at least size bytes, aligned for any object.
  static void* allocate(std::size_t size);
  /// Gives back a block from allocate of the same size, on the same thread.
  static void release(void* frame, std::size_t size) noexcept;
};

}  // namespace zr

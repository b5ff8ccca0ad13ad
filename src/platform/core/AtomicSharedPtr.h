#pragma once

#include <atomic>
#include <memory>

namespace zr {

/// A shared_ptr that threads load and swap atomically: std::atomic<std::shared_ptr> where the
/// standard library has it, the shared_ptr atomic free functions where it does not (the libc++
/// of the web build).
template <class T>
class AtomicSharedPtr {
 public:
  explicit AtomicSharedPtr(std::shared_ptr<T> initial) : value(std::move(initial)) {}
  AtomicSharedPtr(const AtomicSharedPtr&) = delete;
  AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

  std::shared_ptr<T> load() const {
#if defined(__cpp_lib_atomic_shared_ptr)
    return value.load();
#else
    return std::atomic_load(&value);
#endif
  }

  /// Replaces the pointer with desired if it still equals expected; otherwise loads it into expected.
  bool compareExchangeWeak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
#if defined(__cpp_lib_atomic_shared_ptr)
    return value.compare_exchange_weak(expected, std::move(desired));
#else
    return std::atomic_compare_exchange_weak(&value, &expected, std::move(desired));
#endif
  }

 private:
#if defined(__cpp_lib_atomic_shared_ptr)
  std::atomic<std::shared_ptr<T>> value;
#else
  std::shared_ptr<T> value;
#endif
};

}  // namespace zr

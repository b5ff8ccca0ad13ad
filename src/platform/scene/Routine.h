#pragma once

#include <cstddef>
#include <exception>
#include <utility>

#include "platform/scene/Coroutine.h"
#include "platform/scene/RoutineFrames.h"

namespace zr {

class RoutineScheduler;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, EndOfFrame, Seconds };
  Kind kind = Kind::None;
  long long frame = 0;    // frame in which the routine suspended
  float wakeTime = 0.0f;  // game time to resume at, for Seconds
};

/// A stepped routine: a C++20 coroutine owned by a component and resumed by the frame loop.
/// Write it as a member function returning Routine; take parameters by value, and never use a
/// capturing lambda as the coroutine (its captures die before the routine resumes).
class Routine {
 public:
  struct promise_type {
    RoutineWait wait{};
    RoutineScheduler* scheduler = nullptr;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
    // Frames come from kept storage, so a routine started in play allocates nothing.
    static void* operator new(std::size_t size) { return RoutineFrames::allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::release(frame, size); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle = std::exchange(o.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle release() { return std::exchange(handle, {}); }

 private:
  explicit Routine(Handle h) : handle(h) {}
  void reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle{};
};

/// Awaitable that parks the routine until a condition of the frame loop holds.
class RoutineAwaiter {
 public:
  RoutineAwaiter(RoutineWait::Kind kind, float seconds) : kind(kind), seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}

 private:
  RoutineWait::Kind kind;
  float seconds;
};

/// Resume in the next frame, after the per-frame callbacks.
inline RoutineAwaiter nextFrame() { return {RoutineWait::Kind::NextFrame, 0.0f}; }
/// Resume at the end of this frame, after rendering.
inline RoutineAwaiter endOfFrame() { return {RoutineWait::Kind::EndOfFrame, 0.0f}; }
/// Resume in the first frame whose game time is at least now + s.
inline RoutineAwaiter seconds(float s) { return {RoutineWait::Kind::Seconds, s}; }

}  // namespace zr

#pragma once

// The coroutine support types as zr::coro: <coroutine> where the standard library has it, the
// older <experimental/coroutine> where it does not (the libc++ of the web build).
#if __has_include(<coroutine>)
#include <coroutine>
namespace zr::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace zr::coro
#else
#include <experimental/coroutine>
namespace zr::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace zr::coro
#endif

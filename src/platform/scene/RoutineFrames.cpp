#include "platform/scene/RoutineFrames.h"

#include <array>
#include <new>
#include <utility>

namespace zr {
namespace {

constexpr std::size_t granule = 64;
constexpr std::size_t classes = 32;  // frames up to 2 KB are kept; larger ones are rare

struct FreeFrame {
  FreeFrame* next;
};

// The kept frames of one thread, one list per size class; freed when the thread ends.
struct KeptFrames {
  std::array<FreeFrame*, classes> lists{};
  KeptFrames() = default;
  KeptFrames(const KeptFrames&) = delete;
  KeptFrames& operator=(const KeptFrames&) = delete;
  ~KeptFrames() {
    for (FreeFrame* list : lists) {
      while (list) ::operator delete(std::exchange(list, list->next));
    }
  }
};

thread_local KeptFrames kept;

std::size_t sizeClass(std::size_t size) { return (size + granule - 1) / granule; }

}  // namespace

void* RoutineFrames::allocate(std::size_t size) {
  const std::size_t index = sizeClass(size);
  if (index >= classes) return ::operator new(size);
  if (FreeFrame* frame = kept.lists[index]) {
    kept.lists[index] = frame->next;
    return frame;
  }
  return ::operator new(index* granule);
}

void RoutineFrames::release(void* frame, std::size_t size) noexcept {
  const std::size_t index = sizeClass(size);
  if (index >= classes) {
    ::operator delete(frame);
    return;
  }
  kept.lists[index] = new (frame) FreeFrame{kept.lists[index]};
}

}  // namespace zr

/*
 * Repeats the callback on the calling thread until it returns false.
 */
#include "platform/engine/MainLoop.h"

namespace zr {

void runMainLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

}  // namespace zr

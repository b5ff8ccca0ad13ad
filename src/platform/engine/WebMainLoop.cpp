#include <emscripten.h>

#include <cstdio>
#include <exception>

#include "platform/engine/MainLoop.h"

// The page shows why the game stopped instead of a frozen canvas.
EM_JS(void, zrReportStop, (const char* reason), {
  if (Module.onAbort) Module.onAbort(UTF8ToString(reason));
});

namespace zr {

namespace {
void runOneFrame(void* arg) {
  auto& frame = *static_cast<std::function<bool()>*>(arg);
  try {
    if (!frame()) emscripten_cancel_main_loop();
  } catch (const std::exception& error) {
    // The frame was left half done: nothing can go on from here.
    std::fprintf(stderr, "zephyrun: %s\n", error.what());
    emscripten_cancel_main_loop();
    zrReportStop(error.what());
  }
}
}  // namespace

void runMainLoop(std::function<bool()> frame) {
  // Lives as long as the page: the loop may call it until the tab closes.
  auto* kept = new std::function<bool()>(std::move(frame));
  // 0 frames per second: driven by requestAnimationFrame. The last 1 unwinds the caller's
  // code without returning, so its stack stays as it is.
  emscripten_set_main_loop_arg(&runOneFrame, kept, 0, 1);
}

}  // namespace zr

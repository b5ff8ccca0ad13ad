#pragma once

#include <functional>

namespace zr {

/// Calls frame once per frame until it returns false. On the desktop it loops and then returns.
/// In the browser every frame returns to the page (one call per animation frame), and this never
/// returns: the caller's stack, with everything on it, stays alive for the page's life.
void runMainLoop(std::function<bool()> frame);

}  // namespace zr

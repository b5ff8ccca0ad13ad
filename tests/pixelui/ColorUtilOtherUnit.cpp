#include "pixelui/ColorUtil.h"

namespace zr {

// The address of a preset as another translation unit sees it: a copy per unit (a static
// namespace-scope object, or a preset built on each call) would differ from the test's own.
const PixelPanelOptions* onButtonSeenFromAnotherUnit() { return &ColorUtil::onButton; }

}  // namespace zr

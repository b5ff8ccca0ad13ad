#include "field/ScreenFlash.h"

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace zr {

void ScreenFlash::onCreate() { cover.setEnabled(false); }

void ScreenFlash::flash() {
  if (reducedMotion) return;
  cover.setEnabled(true);
  shownInFrame = services().time.frameCount;
}

bool ScreenFlash::showing() const { return cover.enabled(); }

void ScreenFlash::onUpdate() {
  // The frame of the flash has been drawn by the next frame's update: take the cover away.
  if (showing() && services().time.frameCount > shownInFrame) cover.setEnabled(false);
}

}  // namespace zr

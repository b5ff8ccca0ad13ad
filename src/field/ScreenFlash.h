#pragma once

#include "platform/scene/Component.h"

namespace zr {

class Image;

/// A full-screen image shown for exactly one drawn frame: the frame in which flash() was called.
class ScreenFlash final : public Component {
 public:
  /// cover is the image over the whole screen; it is hidden until a flash.
  explicit ScreenFlash(Image& cover) : cover(cover) {}

  /// Shows the cover in this frame's picture; with reduced motion nothing happens.
  void flash();
  void setReducedMotion(bool value) { reducedMotion = value; }
  bool showing() const;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  Image& cover;
  long long shownInFrame = 0;
  bool reducedMotion = false;
};

}  // namespace zr

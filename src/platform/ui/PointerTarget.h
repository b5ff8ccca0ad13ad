#pragma once

#include "platform/core/Math.h"

namespace zr {

class Canvas;
class Input;

/// The pointer side of a widget (button, text input, scroll view). A canvas hit-tests the topmost
/// graphic under a touch and hands the press to the nearest target above it in the hierarchy that
/// takes clicks, and to the nearest one that takes drags.
class PointerTarget {
 public:
  virtual ~PointerTarget() = default;

  virtual bool takesClicks() const { return false; }
  virtual bool takesDrags() const { return false; }
  virtual bool takesWheel() const { return false; }
  /// A touch began and ended over this target without turning into a drag.
  virtual void onPointerClick(Canvas&) {}
  /// The pointer moved by delta screen pixels while dragging this target.
  virtual void onPointerDrag(Vec2) {}
  /// The mouse wheel turned by lines notches (positive away from the user) over this target.
  virtual void onPointerWheel(float) {}
  /// The canvas made this target the selected one (keyboard focus).
  virtual void onSelect() {}
  virtual void onDeselect() {}
  /// Each frame while selected, after the pointer events.
  virtual void onSelectedInput(const Input&) {}
};

}  // namespace zr

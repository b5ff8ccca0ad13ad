#pragma once

namespace zr {

class RectTransform;

/// Lets a widget place children of its element during layout: called after the element's own
/// rectangle is known and before its children are laid out (a scroll view positions its content).
class LayoutHook {
 public:
  virtual ~LayoutHook() = default;
  virtual void layoutChildren(const RectTransform& element) = 0;
};

}  // namespace zr

#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/LayoutHook.h"
#include "platform/ui/PointerTarget.h"

namespace zr {

class RectTransform;

/// A vertical scroll view: its own rectangle is the viewport, which clips its children, and the
/// content is one child element that the view moves up and down. Dragging anywhere over it
/// scrolls the content with the finger. The position is normalised: 1 shows the content's top,
/// 0 its bottom; it stays within 0..1. Content no taller than the viewport rests at the top.
class ScrollView final : public Component, public PointerTarget, public LayoutHook {
 public:
  void setContent(RectTransform& content);
  RectTransform* content() const { return contentElement; }
  RectTransform& viewport() const { return *element; }

  float normalizedPosition() const { return position; }
  /// Clamped to 0..1; takes effect at the next layout.
  void setNormalizedPosition(float value);
  /// Content height beyond the viewport, in pixels, at the latest layout.
  float scrollRange() const { return range; }

  bool takesDrags() const override { return true; }
  void onPointerDrag(Vec2 delta) override;
  bool takesWheel() const override { return true; }
  /// Each notch moves the content by a fixed share of the viewport's height.
  void onPointerWheel(float lines) override;
  void layoutChildren(const RectTransform& viewport) override;

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  RectTransform* element = nullptr;
  RectTransform* contentElement = nullptr;
  float position = 1.0f;
  float range = 0.0f;
};

}  // namespace zr

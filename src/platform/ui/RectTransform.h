#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace zr {

class Canvas;
class Graphic;
class LayoutHook;
class PointerTarget;

/// The layout rectangle of a UI element, in the anchored-rectangle model. The anchors are
/// normalised points of the parent's rectangle; the element's corners sit at offsetMin from the
/// lower-left anchor and at offsetMax from the upper-right one. sizeDelta and anchoredPosition
/// (the pivot's distance from the anchor reference point) describe the same corners:
///   offsetMin = anchoredPosition - sizeDelta * pivot
///   offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
/// The parent is the element of the parent object; the canvas lays the hierarchy out when
/// something changed, turning layout units into screen pixels by its UI scale. Every setter that
/// changes what the layout reads tells the canvas.
class RectTransform final : public Component {
 public:
  /// The object's RectTransform, added when it has none.
  static RectTransform& require(GameObject& object);

  Vec2 anchorMin() const { return minAnchor; }
  void setAnchorMin(Vec2 value) { change(minAnchor, value); }
  Vec2 anchorMax() const { return maxAnchor; }
  void setAnchorMax(Vec2 value) { change(maxAnchor, value); }
  /// Both anchors at once (equal values pin the element to one point of its parent).
  void setAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivotPoint; }
  void setPivot(Vec2 value) { change(pivotPoint, value); }
  Vec2 sizeDelta() const { return deltaSize; }
  void setSizeDelta(Vec2 value) { change(deltaSize, value); }
  Vec2 anchoredPosition() const { return position; }
  void setAnchoredPosition(Vec2 value) { change(position, value); }
  Vec2 offsetMin() const;
  /// Moves the lower-left corner; the upper-right one stays.
  void setOffsetMin(Vec2 value);
  Vec2 offsetMax() const;
  /// Moves the upper-right corner; the lower-left one stays.
  void setOffsetMax(Vec2 value);
  /// Fills the parent: anchors at its corners, no offsets.
  void stretchToParent();

  /// The rectangle in screen pixels from the latest layout.
  Rect rect() const { return screenRect; }
  float width() const { return screenRect.width; }
  float height() const { return screenRect.height; }
  /// The rectangle this element would have inside the parent rectangle, with uiFactor screen
  /// pixels per layout unit (see screenPixelUnits).
  Rect rectIn(const Rect& parent, float uiFactor = 1.0f) const;
  /// Screen pixels per layout unit of this element's offsets and size under that UI factor.
  float unitScale(float uiFactor) const { return pixelUnits ? 1.0f : uiFactor; }

  /// Whether this element's size delta and offsets are screen pixels rather than layout units:
  /// elements sized from the screen itself (one screen wide, a share of its height) keep their
  /// figures exact whatever the UI's scale. Anchors are fractions of the parent either way.
  bool screenPixelUnits() const { return pixelUnits; }
  void setScreenPixelUnits(bool value) { change(pixelUnits, value); }

  /// Opacity of this element and everything under it (panels fade with it).
  float alpha() const { return opacity; }
  void setAlpha(float value) { change(opacity, value); }
  /// Drawing and hit testing of the children are cut to this rectangle (scroll view viewports).
  bool clipsChildren() const { return clipping; }
  void setClipsChildren(bool value) { change(clipping, value); }

  // Wiring between the widgets of this object and the canvas.
  Graphic* graphic() const { return objectGraphic; }
  void setGraphic(Graphic* value) { objectGraphic = value; }
  PointerTarget* pointerTarget() const { return objectTarget; }
  void setPointerTarget(PointerTarget* value) { objectTarget = value; }
  /// Unhooks a dying target here and from the canvas that last laid this element out.
  void releasePointerTarget(PointerTarget& target);
  LayoutHook* layoutHook() const { return hook; }
  void setLayoutHook(LayoutHook* value) { change(hook, value); }

  /// The element above this one at the latest layout (nullptr for a canvas root).
  RectTransform* parentElement() const { return layoutParent; }
  /// The canvas that laid this element out last, or nullptr.
  Canvas* canvas() const { return layoutCanvas; }

  /// Sets the rectangle inside the parent's; the canvas calls it top-down.
  void layout(const Rect& parent, RectTransform* parentRect, Canvas& owner);
  /// The elements of the child objects, in order. Looked up again only when the child list changed.
  const std::vector<RectTransform*>& childElements();

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void invalidateParentCache();
  // Sets a field that the layout reads; a real change makes the canvas lay out again.
  template <class T>
  void change(T& field, T value) {
    if (field == value) return;
    field = value;
    layoutChanged();
  }
  void layoutChanged();

  Vec2 minAnchor{0.5f, 0.5f};
  Vec2 maxAnchor{0.5f, 0.5f};
  Vec2 pivotPoint{0.5f, 0.5f};
  Vec2 deltaSize{100.0f, 100.0f};
  Vec2 position{};
  float opacity = 1.0f;
  bool clipping = false;
  bool pixelUnits = false;
  Rect screenRect{};
  Graphic* objectGraphic = nullptr;
  PointerTarget* objectTarget = nullptr;
  LayoutHook* hook = nullptr;
  RectTransform* layoutParent = nullptr;
  Canvas* layoutCanvas = nullptr;
  std::vector<Transform*> seenChildren;
  std::vector<RectTransform*> children;
  bool childrenStale = true;
};

}  // namespace zr

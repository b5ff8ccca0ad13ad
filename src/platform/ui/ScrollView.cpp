#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace zr {

namespace {

// The share of the viewport's height that one wheel notch scrolls.
constexpr float wheelStep = 0.15f;

}  // namespace

void ScrollView::onCreate() {
  element = &RectTransform::require(gameObject());
  element->setClipsChildren(true);
  element->setPointerTarget(this);
  element->setLayoutHook(this);
}

void ScrollView::onDestroy() {
  if (element->layoutHook() == this) element->setLayoutHook(nullptr);
  element->releasePointerTarget(*this);
}

void ScrollView::setContent(RectTransform& content) {
  contentElement = &content;
  if (element->canvas()) element->canvas()->setNeedsLayout();
}

void ScrollView::setNormalizedPosition(float value) {
  const float clamped = std::clamp(value, 0.0f, 1.0f);
  if (clamped == position) return;
  position = clamped;
  // The content is placed during layout.
  if (element && element->canvas()) element->canvas()->setNeedsLayout();
}

void ScrollView::onPointerDrag(Vec2 delta) {
  // Dragging up reveals what lies further down.
  if (range > 0.0f) setNormalizedPosition(position - delta.y / range);
}

void ScrollView::onPointerWheel(float lines) {
  // Turning the wheel away from the user shows what lies further up.
  if (range > 0.0f) setNormalizedPosition(position + lines * wheelStep * element->rect().height / range);
}

void ScrollView::layoutChildren(const RectTransform& viewport) {
  if (!contentElement) return;
  const Rect view = viewport.rect();
  const float uiFactor = viewport.canvas() ? viewport.canvas()->uiScale().factor : 1.0f;
  const Rect content = contentElement->rectIn(view, uiFactor);
  range = std::max(0.0f, content.height - view.height);
  const float viewTop = view.y + view.height;
  const float wantedTop = viewTop + (1.0f - position) * range;
  const Vec2 anchored = contentElement->anchoredPosition();
  const float shift = (wantedTop - (content.y + content.height)) / contentElement->unitScale(uiFactor);
  contentElement->setAnchoredPosition({anchored.x, anchored.y + shift});
}

}  // namespace zr

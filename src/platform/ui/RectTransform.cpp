/*
 * Keeps a rectangle as anchors, pivot, size and position, and turns it into screen pixels when
 * layout is called. The corner offsets are not stored but computed from those fields and written
 * back through them. A changed field only asks the canvas for a new layout, so rect() keeps its
 * old value until that has run.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace zr {

RectTransform& RectTransform::require(GameObject& object) {
  if (auto* existing = object.getComponent<RectTransform>()) return *existing;
  return object.addComponent<RectTransform>();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  change(minAnchor, min);
  change(maxAnchor, max);
}

Vec2 RectTransform::offsetMin() const {
  return {position.x - deltaSize.x * pivotPoint.x, position.y - deltaSize.y * pivotPoint.y};
}

Vec2 RectTransform::offsetMax() const {
  return {position.x + deltaSize.x * (1.0f - pivotPoint.x), position.y + deltaSize.y * (1.0f - pivotPoint.y)};
}

void RectTransform::setOffsetMin(Vec2 value) {
  // The shift is taken first because offsetMin() reads the fields changed below. With pivot 0.5,
  // size 100 and position 0, moving the corner from -50 to -30 gives size 80 and position 10, and
  // the other corner stays at 50.
  const Vec2 shift = value - offsetMin();
  change(deltaSize, deltaSize - shift);
  change(position, position + Vec2{shift.x * (1.0f - pivotPoint.x), shift.y * (1.0f - pivotPoint.y)});
}

void RectTransform::setOffsetMax(Vec2 value) {
  const Vec2 shift = value - offsetMax();
  change(deltaSize, deltaSize + shift);
  change(position, position + Vec2{shift.x * pivotPoint.x, shift.y * pivotPoint.y});
}

void RectTransform::stretchToParent() {
  change(minAnchor, Vec2{0.0f, 0.0f});
  change(maxAnchor, Vec2{1.0f, 1.0f});
  change(deltaSize, Vec2{});
  change(position, Vec2{});
}

Rect RectTransform::rectIn(const Rect& parent, float uiFactor) const {
  // Only the offsets are scaled. In a parent 800 wide at x 0, anchors at 0.5 with offsets of -50
  // and 50 and a factor of 2 span 300 to 500.
  const float scale = unitScale(uiFactor);
  const Vec2 lo = offsetMin() * scale;
  const Vec2 hi = offsetMax() * scale;
  const float x0 = parent.x + minAnchor.x * parent.width + lo.x;
  const float y0 = parent.y + minAnchor.y * parent.height + lo.y;
  const float x1 = parent.x + maxAnchor.x * parent.width + hi.x;
  const float y1 = parent.y + maxAnchor.y * parent.height + hi.y;
  return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::layout(const Rect& parent, RectTransform* parentRect, Canvas& owner) {
  screenRect = rectIn(parent, owner.uiScale().factor);
  layoutParent = parentRect;
  layoutCanvas = &owner;
}

const std::vector<RectTransform*>& RectTransform::childElements() {
  const std::vector<Transform*>& now = transform().children();
  // Comparing the lists catches children added, removed or reordered; the flag catches a child
  // that gained or lost its element while the list stayed the same.
  if (childrenStale || now != seenChildren) {
    seenChildren = now;
    children.clear();
    // A child without an element leaves a null entry, so callers must check each one.
    for (Transform* child : now) children.push_back(child->gameObject().getComponent<RectTransform>());
    childrenStale = false;
  }
  return children;
}

void RectTransform::layoutChanged() {
  // An element that was never laid out is new: the canvas sees the new object in its scene.
  if (layoutCanvas) layoutCanvas->setNeedsLayout();
}

void RectTransform::releasePointerTarget(PointerTarget& target) {
  // A target that has already been replaced must not unhook its successor.
  if (objectTarget == &target) objectTarget = nullptr;
  if (layoutCanvas) layoutCanvas->forget(target);
}

// The parent may have cached a null entry for this object before the element was added.
void RectTransform::onCreate() { invalidateParentCache(); }

void RectTransform::onDestroy() {
  // The parent's cached child list must not outlive this element (a new object may reuse the address).
  invalidateParentCache();
  if (layoutCanvas) layoutCanvas->forget(*this);
}

void RectTransform::invalidateParentCache() {
  if (Transform* parent = transform().parent())
    if (auto* element = parent->gameObject().getComponent<RectTransform>()) element->childrenStale = true;
}

}  // namespace zr

/*
 * Flattens a tree of RectTransforms into a list of nodes, each with its inherited alpha and clip,
 * and serves both input and drawing from that list. Drawing runs through it forwards and hit
 * testing backwards, so what is drawn last is hit first. Both renew the list beforehand if
 * something it was built from has changed. Touches become presses, one per finger, which end as a
 * click or turn into a drag.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <optional>

#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutHook.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"

namespace zr {

namespace {

// Pointer travel in pixels before a press on a draggable element becomes a drag (and no click).
constexpr float dragThreshold = 8.0f;

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  // Disjoint rectangles give size zero, not a negative one: x spans 0..10 and 20..30 give x0 = 20,
  // x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Canvas::Canvas() : Canvas(std::make_shared<const BitmapFont>()) {}

Canvas::Canvas(std::shared_ptr<const BitmapFont> font) : textFont(std::move(font)) {}

Canvas::~Canvas() = default;

void Canvas::onCreate() {
  root = &RectTransform::require(gameObject());
  root->stretchToParent();
  scene().registry<UiLayer>().add(this);
  // Room for eight fingers up front; more still work, at the cost of a reallocation.
  presses.reserve(8);
}

void Canvas::onDestroy() { scene().registry<UiLayer>().remove(this); }

void Canvas::scaleWithScreen(Vec2 referenceSize) {
  reference = referenceSize;
  root->setClipsChildren(true);
  needsLayout = true;
}

void Canvas::layoutIfChanged() {
  if (needsLayout || isActiveAndEnabled() != laidOutActive || scene().hierarchyRevision() != laidOutRevision ||
      services().display.size() != laidOutScreen)
    layout();
}

void Canvas::layout() {
  // Cleared first: a layout hook that moves an element during the walk asks for one more layout.
  needsLayout = false;
  // These three are recorded even when the canvas is inactive, so that layoutIfChanged does not
  // repeat the layout until one of them differs.
  laidOutActive = isActiveAndEnabled();
  laidOutRevision = scene().hierarchyRevision();
  laidOutScreen = services().display.size();
  nodes.clear();
  if (!isActiveAndEnabled()) return;
  const Vec2 screen = services().display.size();
  // A reference width of zero means scaleWithScreen has not set one, and the canvas covers the
  // whole screen unscaled.
  scaling = reference.x > 0.0f ? UiScale::forScreen(screen, reference) : UiScale::unscaled(screen);
  layoutElement(*root, scaling.view, nullptr, Node{});
}

// The inherited node is passed by value, so what one child adds to it never reaches its siblings.
// Alpha multiplies down the tree: 0.5 inside 0.5 gives 0.25.
void Canvas::layoutElement(RectTransform& element, const Rect& parent, RectTransform* parentElement, Node inherited) {
  element.layout(parent, parentElement, *this);
  inherited.element = &element;
  inherited.alpha *= element.alpha();
  // Stored before the element's own clip is added: clipping limits its descendants, not the
  // element itself.
  nodes.push_back(inherited);
  // Runs between the element's own layout and that of its children, so changes the hook makes to
  // the children count in this same walk.
  if (LayoutHook* hook = element.layoutHook()) hook->layoutChildren(element);
  const Rect rect = element.rect();
  if (element.clipsChildren()) {
    inherited.clip = inherited.clipped ? intersect(inherited.clip, rect) : rect;
    inherited.clipped = true;
  }
  for (RectTransform* child : element.childElements())
    if (child && child->gameObject().activeSelf()) layoutElement(*child, rect, &element, inherited);
}

RectTransform* Canvas::raycast(Vec2 point) const {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (it->alpha <= 0.0f || (it->clipped && !it->clip.contains(point))) continue;
    const Graphic* graphic = it->element->graphic();
    const bool hitByGraphic = graphic && graphic->enabled() && graphic->raycastTarget();
    // A scroll view catches the pointer anywhere over its viewport, between and over its rows'
    // labels too, although it draws nothing of its own.
    const PointerTarget* target = it->element->pointerTarget();
    const bool scrolls = target && (target->takesDrags() || target->takesWheel());
    if ((hitByGraphic || scrolls) && it->element->rect().contains(point)) return it->element;
  }
  return nullptr;
}

// Climbs from the hit element to the nearest ancestor that accepts this kind of input, so a touch
// on a label inside a button reaches the button. Click and drag are looked up separately and may
// end at different targets.
PointerTarget* Canvas::targetAbove(RectTransform* element, bool drags) {
  for (; element; element = element->parentElement()) {
    PointerTarget* target = element->pointerTarget();
    if (target && (drags ? target->takesDrags() : target->takesClicks())) return target;
  }
  return nullptr;
}

void Canvas::handlePointer(const Input& input) {
  layoutIfChanged();
  if (nodes.empty()) return;
  for (const Touch& touch : input.touches()) {
    switch (touch.phase) {
      case TouchPhase::Began:
        press(touch.position, touch.fingerId);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (Press* p = findPress(touch.fingerId)) move(*p, touch.position);
        break;
      case TouchPhase::Ended:
        // A tap that began and ended within one frame arrives as Ended only.
        if (!findPress(touch.fingerId)) press(touch.position, touch.fingerId);
        release(touch.position, touch.fingerId);
        break;
      case TouchPhase::Canceled:
        std::erase_if(presses, [&](const Press& p) { return p.fingerId == touch.fingerId; });
        break;
    }
  }
  if (input.wheelLines() != 0.0f) wheel(input.wheelPosition(), input.wheelLines());
  const std::optional<Vec2> pointer = input.hoverPosition();
  hover = pointer ? targetAbove(raycast(*pointer), false) : nullptr;
  if (selection) selection->onSelectedInput(input);
}

void Canvas::wheel(Vec2 position, float lines) {
  for (RectTransform* element = raycast(position); element; element = element->parentElement()) {
    PointerTarget* target = element->pointerTarget();
    if (target && target->takesWheel()) {
      target->onPointerWheel(lines);
      return;
    }
  }
}

void Canvas::press(Vec2 position, int fingerId) {
  RectTransform* hit = raycast(position);
  Press p;
  p.fingerId = fingerId;
  p.click = targetAbove(hit, false);
  p.drag = targetAbove(hit, true);
  p.start = position;
  p.last = position;
  // Touching anything but the focused input takes the focus away.
  if (selection && selection != p.click) select(nullptr);
  // Replaces a leftover press of the same finger, keeping findPress unambiguous.
  std::erase_if(presses, [&](const Press& old) { return old.fingerId == fingerId; });
  presses.push_back(p);
}

// Without a drag target a press never becomes a drag, however far it travels; release then decides
// by where it ends. With one, small movements are swallowed but still update last: going from x
// 100 to 105 reports nothing, and going on to 110 passes the threshold and reports 5, not 10.
void Canvas::move(Press& p, Vec2 position) {
  if (!p.drag) return;
  if (!p.dragging && (position - p.start).length() >= dragThreshold) {
    p.dragging = true;
    p.click = nullptr;
  }
  if (p.dragging && position != p.last) p.drag->onPointerDrag(position - p.last);
  p.last = position;
}

void Canvas::release(Vec2 position, int fingerId) {
  Press* p = findPress(fingerId);
  if (!p) return;
  // Applies the final movement first, so a quick swipe whose travel arrives only with the release
  // counts as a drag and clears the click.
  move(*p, position);
  PointerTarget* click = p->click;
  // The press is gone before the handler runs, so the handler may change the canvas or its
  // presses; the target was copied out for that reason.
  std::erase_if(presses, [&](const Press& old) { return old.fingerId == fingerId; });
  if (click && targetAbove(raycast(position), false) == click) click->onPointerClick(*this);
}

bool Canvas::isPressing(const PointerTarget& target) const {
  return std::any_of(presses.begin(), presses.end(), [&](const Press& p) { return p.click == &target; });
}

Canvas::Press* Canvas::findPress(int fingerId) {
  for (Press& p : presses)
    if (p.fingerId == fingerId) return &p;
  return nullptr;
}

void Canvas::select(PointerTarget* target) {
  if (selection == target) return;
  PointerTarget* previous = selection;
  // Stored before the callbacks, so either of them already sees the new focus through selected().
  selection = target;
  if (previous) previous->onDeselect();
  if (target) target->onSelect();
}

// Presses are emptied, not erased. If one were erased, the finger's Ended would look like a tap
// within one frame and could click whatever now lies beneath.
void Canvas::forget(PointerTarget& target) {
  for (Press& p : presses) {
    if (p.click == &target) p.click = nullptr;
    if (p.drag == &target) p.drag = nullptr;
  }
  if (selection == &target) selection = nullptr;
  if (hover == &target) hover = nullptr;
}

void Canvas::forget(RectTransform&) {
  // Nodes hold plain pointers to elements, so the whole list goes at once and is rebuilt before
  // the next use.
  nodes.clear();
  needsLayout = true;
}

void Canvas::draw(RenderBackend& backend) {
  layoutIfChanged();
  const BitmapFont& glyphs = *textFont;
  bool clipped = false;
  Rect clip{};
  for (const Node& node : nodes) {
    const Graphic* graphic = node.element->graphic();
    if (!graphic || !graphic->enabled() || node.alpha <= 0.0f) continue;
    // The backend is told only when the clip differs from the one in force, so neighbours under
    // the same clip share one call.
    if (node.clipped != clipped || (node.clipped && node.clip != clip)) {
      if (node.clipped)
        backend.setClip(node.clip);
      else
        backend.clearClip();
      clipped = node.clipped;
      clip = node.clip;
    }
    graphic->draw(backend, glyphs, node.alpha);
  }
  // Leaves no clip behind for whatever is drawn next.
  if (clipped) backend.clearClip();
}

}  // namespace zr

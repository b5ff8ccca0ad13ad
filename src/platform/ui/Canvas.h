#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiLayer.h"
#include "platform/ui/UiScale.h"

namespace zr {

class BitmapFont;
class PointerTarget;
class RectTransform;

/// The root of a UI hierarchy. Its object's RectTransform covers the screen, or the UI's view of
/// it when the canvas scales with the screen (see UiScale); the elements are the RectTransforms of
/// the descendant objects, laid out in layout units that the UI scale turns into screen pixels
/// (one pixel per unit on a canvas that does not scale). Each frame it lays the hierarchy
/// out top-down, then hit-tests touches and later draws, depth first in hierarchy order (later
/// siblings on top). Inactive objects and everything under them are skipped.
class Canvas final : public Component, public UiLayer {
 public:
  /// A canvas with its own copy of the pixel font.
  Canvas();
  explicit Canvas(std::shared_ptr<const BitmapFont> font);
  ~Canvas() override;

  int sortingOrder() const override { return order; }
  void setSortingOrder(int value) { order = value; }
  const BitmapFont& font() const { return *textFont; }
  RectTransform& rectTransform() const { return *root; }

  void handlePointer(const Input& input) override;
  void draw(RenderBackend& backend) override;

  /// Lays the hierarchy out for a screen of referenceSize and scales it to the actual screen;
  /// nothing of it is drawn or hit outside the UI's view (the side bars of a wide screen).
  void scaleWithScreen(Vec2 referenceSize);
  /// The view and scale of the latest layout; it follows the screen size at every layout.
  const UiScale& uiScale() const { return scaling; }
  /// Whole pixels added to the on-screen glyph scale of every label (a larger-text setting);
  /// labels still shrink to fit their rectangles.
  int textStep() const { return extraTextPixels; }
  void setTextStep(int value) { extraTextPixels = value < 0 ? 0 : value; }
  /// Lays the hierarchy out now, so that rectangles can be read right after building a screen.
  /// Before each hit test and draw it happens only when something changed: an element's layout
  /// fields, the scene's hierarchy (objects created, destroyed, switched or re-parented) or the
  /// screen size.
  void layout();
  /// The next hit test or draw lays the hierarchy out again (elements call it when they change).
  void setNeedsLayout() { needsLayout = true; }
  /// The element of the topmost enabled raycast-target graphic, or of the topmost scroll view,
  /// under the point; nullptr when there is none.
  RectTransform* raycast(Vec2 point) const;

  /// True while a touch that began on the target is down and has not turned into a drag.
  bool isPressing(const PointerTarget& target) const;
  /// The clickable target under the resting mouse pointer (the desktop), or nullptr.
  PointerTarget* hovered() const { return hover; }

  /// The target with keyboard focus (a text input), or nullptr.
  PointerTarget* selected() const { return selection; }
  /// Moves the focus, telling the old and the new target.
  void select(PointerTarget* target);
  /// Drops every reference to a target that is going away.
  void forget(PointerTarget& target);
  /// Drops the laid-out element list because an element is going away.
  void forget(RectTransform& element);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  struct Node {
    RectTransform* element = nullptr;
    Rect clip{};
    bool clipped = false;
    float alpha = 1.0f;
  };
  struct Press {
    int fingerId = 0;
    PointerTarget* click = nullptr;
    PointerTarget* drag = nullptr;
    Vec2 last{};
    Vec2 start{};
    bool dragging = false;
  };

  void layoutIfChanged();
  void layoutElement(RectTransform& element, const Rect& parent, RectTransform* parentElement, Node inherited);
  void press(Vec2 position, int fingerId);
  void move(Press& p, Vec2 position);
  void release(Vec2 position, int fingerId);
  void wheel(Vec2 position, float lines);
  Press* findPress(int fingerId);
  static PointerTarget* targetAbove(RectTransform* element, bool drags);

  std::shared_ptr<const BitmapFont> textFont;
  RectTransform* root = nullptr;
  int order = 0;
  int extraTextPixels = 0;
  Vec2 reference{};  // none: one pixel per unit on the whole screen
  UiScale scaling{};
  std::vector<Node> nodes;
  // What the latest layout was made from.
  bool needsLayout = true;
  std::uint64_t laidOutRevision = 0;
  Vec2 laidOutScreen{};
  bool laidOutActive = false;
  std::vector<Press> presses;
  PointerTarget* selection = nullptr;
  PointerTarget* hover = nullptr;
};

}  // namespace zr

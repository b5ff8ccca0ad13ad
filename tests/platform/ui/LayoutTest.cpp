/*
 * Checks where elements land, when the canvas works their places out again, and what it then
 * draws. The parameterised tests pass a parent rectangle straight to rectIn, so the arithmetic is
 * tested without a canvas layout. The canvas tests build a hierarchy, run layout() or a frame, and
 * read the stored rectangles, which show a change only after that step. The drawing tests read the
 * calls the harness's backend recorded for the latest frame. Rectangles are in pixels, given by
 * their lower left corner, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiHarness.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutHook.h"
#include "platform/ui/RectTransform.h"

namespace zr::test {
namespace {

using Kind = RecordingBackend::Call::Kind;

// The checks are not fatal, so a wrong rectangle shows all its wrong fields at once, and tiny
// rounding differences pass.
void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect expected;
};

class AnchoredLayout : public ::testing::TestWithParam<LayoutCase> {};

// The size is the anchors' span plus the size delta, and the pivot sits at the anchors' reference
// point plus the anchored position. For "topRightCorner" the anchor is the parent's corner (210,
// 120), the pivot goes to (205, 115), and a 30 x 20 rectangle hanging from its own top right
// corner starts at (175, 95).
TEST_P(AnchoredLayout, PlacesTheRectangleInItsParent) {
  const LayoutCase& c = GetParam();
  UiHarness ui;
  auto& rect = ui.scene().createObject("e").addComponent<RectTransform>();
  rect.setAnchors(c.anchorMin, c.anchorMax);
  rect.setPivot(c.pivot);
  rect.setSizeDelta(c.sizeDelta);
  rect.setAnchoredPosition(c.anchoredPosition);
  expectRect(rect.rectIn({10.0f, 20.0f, 200.0f, 100.0f}), c.expected);
}

// In "stretchShifted" the width is 200 - 20 = 180, the inset of 20 is split evenly by the centred
// pivot, and the shift of 5 gives x = 10 + 10 + 5 = 25. In "pivotTopLeftAtCentre" the top left
// corner is at (110, 70), so the rectangle starts at y = 70 - 40 = 30. The last argument names
// each test after its case, so the names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchoredLayout,
    ::testing::Values(
        LayoutCase{"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {10, 20, 200, 100}},
        LayoutCase{"stretchInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {20, 25, 180, 90}},
        LayoutCase{"stretchShifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {5, -5}, {25, 20, 180, 90}},
        LayoutCase{"centrePoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 40}, {0, 0}, {85, 50, 50, 40}},
        LayoutCase{"topRightCorner", {1, 1}, {1, 1}, {1, 1}, {30, 20}, {-5, -5}, {175, 95, 30, 20}},
        LayoutCase{"bottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {3, 4}, {13, 24, 10, 10}},
        LayoutCase{"pivotTopLeftAtCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {50, 40}, {0, 0}, {110, 30, 50, 40}},
        LayoutCase{"horizontalStrip", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {-40, 30}, {0, 10}, {30, 80, 160, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

// Setting one corner keeps the other; the size delta and anchored position follow.
class CornerOffsets : public ::testing::TestWithParam<Vec2> {};

TEST_P(CornerOffsets, MoveOneCornerAndKeepTheOther) {
  UiHarness ui;
  auto& rect = ui.scene().createObject("e").addComponent<RectTransform>();
  // In the parent below, the anchors span x 50 to 150 and y 0 to 100. The lower left offset is
  // measured from (50, 0) and the upper right one from (150, 100).
  rect.setAnchors({0.25f, 0.0f}, {0.75f, 1.0f});
  rect.setPivot(GetParam());
  rect.setSizeDelta({30.0f, 20.0f});
  rect.setAnchoredPosition({7.0f, -3.0f});
  const Rect parent{0.0f, 0.0f, 200.0f, 100.0f};
  // Where the upper right corner starts depends on the pivot, so it is taken from here and not
  // written as a number.
  const Rect before = rect.rectIn(parent);

  rect.setOffsetMin({10.0f, 5.0f});
  Rect after = rect.rectIn(parent);
  // The lower left corner moves to (60, 5), and the size is whatever reaches the old upper right
  // corner.
  expectRect(after, {50.0f + 10.0f, 5.0f, before.x + before.width - 60.0f, before.y + before.height - 5.0f});
  EXPECT_FLOAT_EQ(rect.offsetMin().x, 10.0f);
  EXPECT_FLOAT_EQ(rect.offsetMin().y, 5.0f);

  rect.setOffsetMax({-20.0f, -10.0f});
  after = rect.rectIn(parent);
  // The right edge is now 150 - 20 = 130 and the top 100 - 10 = 90, which leaves 70 x 85.
  expectRect(after, {60.0f, 5.0f, 150.0f - 20.0f - 60.0f, 90.0f - 5.0f});
  EXPECT_FLOAT_EQ(rect.offsetMin().x, 10.0f);  // the other corner stayed
  // 70 wide against an anchor span of 100, and 85 high against 100.
  EXPECT_FLOAT_EQ(rect.sizeDelta().x, -30.0f);
  EXPECT_FLOAT_EQ(rect.sizeDelta().y, -15.0f);
  // anchoredPosition is the pivot's place between the two corners.
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 10.0f + (-30.0f) * GetParam().x);
  // With a centred pivot this gives x = 10 - 15 = -5 and y = 5 - 7.5 = -2.5.
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 5.0f + (-15.0f) * GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Pivots, CornerOffsets, ::testing::Values(Vec2{0, 0}, Vec2{0.5f, 0.5f}, Vec2{1.0f, 0.25f}));

TEST(CanvasLayout, NestsElementsInScreenPixelsAndMeasuresThem) {
  UiHarness ui(400, 800);
  GameObject& panel = ui.element("panel", {0, 0}, {0, 0});
  auto& panelRect = *panel.getComponent<RectTransform>();
  panelRect.setAnchors({0.0f, 0.5f}, {1.0f, 1.0f});  // the upper half
  // Insets of 20 left and right and 40 at the top turn the upper half, 400 x 400 from y = 400,
  // into 360 x 360 at (20, 400).
  panelRect.setOffsetMin({20.0f, 0.0f});
  panelRect.setOffsetMax({-20.0f, -40.0f});
  GameObject& badge = ui.element("badge", {0, 0}, {30, 30}, &panel);
  auto& badgeRect = *badge.getComponent<RectTransform>();
  // Anchor and pivot are both the top right corner, so the badge hangs from the panel's corner
  // (380, 760) and starts 30 to the left and below.
  badgeRect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  badgeRect.setPivot({1.0f, 1.0f});

  ui.canvas().layout();
  expectRect(ui.canvas().rectTransform().rect(), {0, 0, 400, 800});
  expectRect(panelRect.rect(), {20, 400, 360, 360});
  EXPECT_FLOAT_EQ(panelRect.width(), 360.0f);
  EXPECT_FLOAT_EQ(panelRect.height(), 360.0f);
  expectRect(badgeRect.rect(), {350, 730, 30, 30});

  // A layout change shows in the next frame, and so does a resized screen.
  panelRect.setOffsetMax({-20.0f, 0.0f});
  // The panel keeps its side insets, so it grows to 500 - 40 = 460, and the badge follows its
  // corner to (480, 800).
  ui.services().display.resize(500, 800);
  ui.frame();
  expectRect(panelRect.rect(), {20, 400, 460, 400});
  expectRect(badgeRect.rect(), {450, 770, 30, 30});
}

// Counts the layouts that reach its element.
class LayoutCounter final : public Component, public LayoutHook {
 public:
  int layouts = 0;
  void layoutChildren(const RectTransform&) override { ++layouts; }

 protected:
  // Hooks in when the component is created, so the element's layouts are counted from its first
  // one.
  void onCreate() override { RectTransform::require(gameObject()).setLayoutHook(this); }
};

// The canvas lays out again only when something it reads changed; each change shows at the
// next frame, whatever kind it is.
TEST(CanvasLayout, LaysOutAgainOnlyWhenSomethingChanged) {
  UiHarness ui;
  GameObject& panel = ui.element("panel", {0, 0}, {100, 100});
  LayoutCounter& counter = panel.addComponent<LayoutCounter>();
  GameObject& child = ui.element("child", {10, 0}, {20, 20}, &panel);
  auto& childRect = *child.getComponent<RectTransform>();
  GameObject& other = ui.element("other", {0, 200}, {50, 50});
  // Building the objects is itself a change, so the count is read after the canvas has come to
  // rest.
  ui.frames(2);
  const int settled = counter.layouts;
  ui.frames(3);
  EXPECT_EQ(counter.layouts, settled) << "nothing changed";
  childRect.setSizeDelta({20, 20});
  ui.frame();
  EXPECT_EQ(counter.layouts, settled) << "the same value is no change";

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The order matters, as each change builds on the ones before. The first makes the child 40 wide
  // and the rest must leave that width alone, since it is checked after each: the corner change,
  // for one, moves only in y. Several changes do not touch the panel, yet its counter must rise,
  // because it stands for a layout of the whole canvas.
  const std::vector<Change> changes = {
      {"size",
       [&] {
         childRect.setSizeDelta({40, 20});
       }},
      {"corner",
       [&] {
         childRect.setOffsetMin(childRect.offsetMin() + Vec2{0, -5});
       }},
      {"alpha", [&] { childRect.setAlpha(0.5f); }},
      {"switched off", [&] { other.setActive(false); }},
      {"re-parented", [&] { child.transform().setParent(&other.transform()); }},
      {"new object",
       [&] {
         ui.element("late", {0, 0}, {5, 5});
       }},
      {"screen size", [&] { ui.services().display.resize(600, 960); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const int before = counter.layouts;
    change.apply();
    ui.frame();
    EXPECT_GT(counter.layouts, before);
    EXPECT_FLOAT_EQ(childRect.width(), 40.0f) << "the rectangles are the new layout's";
    // These frames may still lay out; the one after them must not.
    ui.frames(2);
    const int after = counter.layouts;
    ui.frame();
    EXPECT_EQ(counter.layouts, after) << "and then it settles";
  }
}

// Fill colours tell the elements apart in the recorded draw calls.
Color shade(int i) { return {static_cast<float>(i) / 10.0f, 0.0f, 0.0f, 1.0f}; }

Image& box(UiHarness& ui, int id, GameObject* parent = nullptr) {
  auto& image = ui.element("box" + std::to_string(id), {0, 0}, {10, 10}, parent).addComponent<Image>();
  image.setColor(shade(id));
  return image;
}

// Gives the ids in drawing order. Only flat fills are read, so an image with a sprite would not
// appear. Rounding is needed because tenths are not exact in floating point.
std::vector<int> drawnIds(const UiHarness& ui) {
  std::vector<int> ids;
  for (const auto& c : ui.backend.ofKind(Kind::Fill)) ids.push_back(static_cast<int>(std::lround(c.colour.r * 10.0f)));
  return ids;
}

TEST(CanvasDrawing, DepthFirstInHierarchyOrderSkippingInactiveAndDisabled) {
  UiHarness ui;
  // Box 1 holds 2 and 4, box 2 holds 3, and 5 stands beside 1. A parent is drawn before its
  // children, and a child's whole branch before the next sibling.
  Image& a = box(ui, 1);
  Image& a1 = box(ui, 2, &a.gameObject());
  box(ui, 3, &a1.gameObject());
  Image& a2 = box(ui, 4, &a.gameObject());
  box(ui, 5);
  ui.frame();
  EXPECT_EQ(drawnIds(ui), (std::vector<int>{1, 2, 3, 4, 5}));

  a1.gameObject().setActive(false);  // takes its child with it
  a2.setEnabled(false);
  ui.frame();
  EXPECT_EQ(drawnIds(ui), (std::vector<int>{1, 5}));

  a1.gameObject().setActive(true);
  // Active again, yet not drawn, because drawing starts from the canvas and no longer reaches it.
  a1.gameObject().transform().setParent(nullptr);  // out of the canvas
  ui.frame();
  EXPECT_EQ(drawnIds(ui), (std::vector<int>{1, 5}));

  // Re-parenting appends the branch behind box 5, hence 5, 2, 3. Box 4 goes with its destroyed
  // parent.
  a1.gameObject().transform().setParent(&ui.canvas().transform());
  ui.scene().destroy(a.gameObject());
  ui.frame();  // a is still there until the end of this frame
  ui.frame();
  EXPECT_EQ(drawnIds(ui), (std::vector<int>{5, 2, 3}));

  ui.canvas().gameObject().setActive(false);
  ui.frame();
  EXPECT_TRUE(ui.backend.calls.empty());
}

TEST(CanvasDrawing, OpacityMultipliesDownTheHierarchy) {
  UiHarness ui;
  Image& parent = box(ui, 1);
  parent.setColor({1.0f, 1.0f, 1.0f, 0.8f});
  parent.rectTransform().setAlpha(0.5f);
  box(ui, 2, &parent.gameObject());
  ui.frame();
  const auto fills = ui.backend.ofKind(Kind::Fill);
  ASSERT_EQ(fills.size(), 2u);
  // The parent draws with 0.8 x 0.5 = 0.4, the child with 1 x 0.5. The rectangle's alpha passes
  // down, the alpha in the image's own colour does not.
  EXPECT_FLOAT_EQ(fills[0].colour.a, 0.4f);
  EXPECT_FLOAT_EQ(fills[1].colour.a, 0.5f);
}

TEST(ImageDrawing, StretchesOrFitsTheSpriteAndFallsBackToAFlatRectangle) {
  UiHarness ui;
  Image& image = box(ui, 1);
  image.rectTransform().setAnchoredPosition({10, 20});
  image.rectTransform().setSizeDelta({100, 100});
  auto sprite = Sprite::create(std::make_shared<Texture>(20, 10));
  image.setColor({1.0f, 0.5f, 0.25f, 1.0f});

  ui.frame();
  ASSERT_EQ(ui.backend.calls.size(), 1u);
  EXPECT_EQ(ui.backend.calls[0].kind, Kind::Fill);
  expectRect(ui.backend.calls[0].rect, {10, 20, 100, 100});

  image.setSprite(sprite);
  ui.frame();
  ASSERT_EQ(ui.backend.calls.size(), 1u);
  EXPECT_EQ(ui.backend.calls[0].kind, Kind::Sprite);
  expectRect(ui.backend.calls[0].rect, {10, 20, 100, 100});
  EXPECT_EQ(ui.backend.calls[0].colour, (Color{1.0f, 0.5f, 0.25f, 1.0f}));

  // The 20 x 10 sprite fills the width of 100 at 50 high; half of the 50 left over goes below it,
  // so y = 20 + 25 = 45.
  image.setPreserveAspect(true);  // 2:1 fitted and centred
  ui.frame();
  expectRect(ui.backend.calls[0].rect, {10, 45, 100, 50});
}

}  // namespace
}  // namespace zr::test

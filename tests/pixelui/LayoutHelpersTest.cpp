/*
 * Checks three components that size or shift a rectangle by percentages. RelativeHeight and
 * RelativeWidthController measure the grandparent and apply their result once; the first waits
 * until a frame has been laid out, while the second works at start and so needs a layout
 * beforehand. ScreenRelativePosition reads the screen size at start and then sets its offsets
 * again every frame. The fixture builds a small hierarchy in a SceneHarness, and the tests advance
 * it by frames or by a bare scene update.
 */
#include <gtest/gtest.h>

#include "pixelui/RelativeHeight.h"
#include "pixelui/RelativeWidthController.h"
#include "pixelui/SceneHarness.h"
#include "pixelui/ScreenRelativePosition.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace zr {
namespace {

// canvas > grandparent (400 × 300) > parent > element
class LayoutHelpersTest : public testing::Test {
 protected:
  // The parent is 50 × 50 and the grandparent 400 × 300, so measuring the wrong ancestor shows at
  // once: half the height would be 25 instead of 150.
  LayoutHelpersTest() {
    GameObject& canvasObject = harness.scene().createObject("canvas");
    canvas = &canvasObject.addComponent<Canvas>();
    GameObject& grandparentObject = harness.scene().createObject("grandparent", &canvasObject);
    grandparent = &RectTransform::require(grandparentObject);
    grandparent->setSizeDelta({400.0f, 300.0f});
    GameObject& parentObject = harness.scene().createObject("parent", &grandparentObject);
    RectTransform::require(parentObject).setSizeDelta({50.0f, 50.0f});
    element = &harness.scene().createObject("element", &parentObject);
    RectTransform::require(*element).setSizeDelta({10.0f, 10.0f});
  }

  Vec2 sizeDelta() { return RectTransform::require(*element).sizeDelta(); }

  test::SceneHarness harness{1080, 1920};
  Canvas* canvas = nullptr;
  RectTransform* grandparent = nullptr;
  GameObject* element = nullptr;
};

struct PercentCase {
  int percent;
  Vec2 expected;
};

TEST_F(LayoutHelpersTest, RelativeHeightAppliesAfterTheFirstFrameHasBeenLaidOut) {
  // The height is the percentage of 300, so 50 gives 150, and it is not clamped: 150 gives 450 and
  // -10 gives -30. The width becomes the grandparent's full 400.
  const PercentCase cases[] = {{50, {400.0f, 150.0f}}, {150, {400.0f, 450.0f}}, {-10, {400.0f, -30.0f}}};
  for (const PercentCase& c : cases) {
    auto& helper = element->addComponent<RelativeHeight>();
    helper.percentHeight = c.percent;
    harness.frame();
    EXPECT_EQ(sizeDelta(), c.expected) << c.percent << " %";
    EXPECT_EQ(helper.parentRectTrans, grandparent);
    // The helpers pile up on the same element, so each is switched off before the next one is
    // added.
    helper.setEnabled(false);
  }
}

TEST_F(LayoutHelpersTest, RelativeHeightDoesNotFollowLaterChanges) {
  element->addComponent<RelativeHeight>().percentHeight = 50;
  harness.frame();
  grandparent->setSizeDelta({200.0f, 100.0f});
  harness.frames(3);
  // Following the change would have given 200 × 50.
  EXPECT_EQ(sizeDelta(), (Vec2{400.0f, 150.0f}));
}

TEST_F(LayoutHelpersTest, RelativeWidthControllerAppliesAtStart) {
  canvas->layout();  // as a screen's layout does once it is built
  auto& helper = element->addComponent<RelativeWidthController>();
  helper.percentWidth = 25;
  harness.scene().update();  // start only: no layout and no frame end in between
  // 25 % of 400 is 100, and the height becomes the grandparent's full 300.
  EXPECT_EQ(sizeDelta(), (Vec2{100.0f, 300.0f}));
  EXPECT_EQ(helper.parentRectTrans, grandparent);

  grandparent->setSizeDelta({200.0f, 100.0f});
  harness.frames(3);
  EXPECT_EQ(sizeDelta(), (Vec2{100.0f, 300.0f})) << "applied once only";
}

TEST_F(LayoutHelpersTest, RelativeWidthControllerAppliesPercentagesAsTheyAre) {
  canvas->layout();
  element->addComponent<RelativeWidthController>().percentWidth = 150;
  harness.frame();
  EXPECT_EQ(sizeDelta(), (Vec2{600.0f, 300.0f}));
}

TEST_F(LayoutHelpersTest, WithoutAGrandparentRectangleTheSizeStaysAndAWarningIsLogged) {
  // Created without a parent, so there is no grandparent to measure.
  GameObject& orphan = harness.scene().createObject("orphan");
  RectTransform::require(orphan).setSizeDelta({10.0f, 20.0f});
  orphan.addComponent<RelativeWidthController>();
  orphan.addComponent<RelativeHeight>();
  harness.frame();
  EXPECT_EQ(RectTransform::require(orphan).sizeDelta(), (Vec2{10.0f, 20.0f}));
  EXPECT_TRUE(
      harness.logLines().containsPrefix(LogLevel::Warning, "RelativeWidthController on orphan has no grandparent"));
  EXPECT_TRUE(harness.logLines().containsPrefix(LogLevel::Warning, "RelativeHeight on orphan has no grandparent"));
}

TEST_F(LayoutHelpersTest, ScreenRelativePositionShiftsBothCornersEveryFrame) {
  RectTransform& rect = RectTransform::require(*element);
  rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  auto& helper = element->addComponent<ScreenRelativePosition>();
  helper.xPercentOffset = 10;
  helper.yPercentOffset = -5;
  for (int frame = 0; frame < 3; ++frame) {
    harness.frame();
    // 10 % of the 1080 width is 108 and -5 % of the 1920 height is -96. Both corners get the same
    // shift, which moves the rectangle without resizing it.
    EXPECT_EQ(rect.offsetMin(), (Vec2{108.0f, -96.0f}));
    EXPECT_EQ(rect.offsetMax(), (Vec2{108.0f, -96.0f}));
    rect.setOffsetMin({1.0f, 2.0f});  // moved by someone else; the next frame puts it back
  }
}

TEST_F(LayoutHelpersTest, ScreenRelativePositionReadsTheScreenOnceAtStart) {
  auto& helper = element->addComponent<ScreenRelativePosition>();
  helper.xPercentOffset = 10;
  harness.frame();
  harness.display().resize(2000, 4000);
  harness.frame();
  EXPECT_EQ(helper.screenX, 1080);
  EXPECT_EQ(helper.screenY, 1920);
  // Still 10 % of the original 1080; reading the new width would give 200.
  EXPECT_EQ(RectTransform::require(*element).offsetMin(), (Vec2{108.0f, 0.0f}));
}

TEST_F(LayoutHelpersTest, ZeroOffsetsCoverTheAnchorRectangle) {
  RectTransform& rect = RectTransform::require(*element);
  rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  element->addComponent<ScreenRelativePosition>();
  harness.frame();
  harness.frame();
  // With the anchors at the parent's corners and both offsets zero, the element must match the
  // parent exactly, whatever size it was given in the fixture.
  const Rect parentRect = RectTransform::require(element->transform().parent()->gameObject()).rect();
  EXPECT_EQ(rect.rect(), parentRect);
}

}  // namespace
}  // namespace zr

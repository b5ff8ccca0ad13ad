#include <gtest/gtest.h>

#include "UiHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace zr::test {
namespace {

using Kind = RecordingBackend::Call::Kind;

// A 200 x 300 viewport at (100, 100) over a content column 900 pixels tall (600 to scroll), with a
// button as the content's topmost 100 pixels.
class Scrolling : public ::testing::Test {
 protected:
  Scrolling() {
    GameObject& view = ui.element("view", {100, 100}, {200, 300});
    view.addComponent<Image>();
    scroll = &view.addComponent<ScrollView>();
    GameObject& column = ui.element("content", {0, 0}, {0, 900}, &view);
    content = column.getComponent<RectTransform>();
    content->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->setPivot({0.5f, 1.0f});
    scroll->setContent(*content);
    GameObject& item = ui.element("item", {0, 0}, {0, 100}, &column);
    auto& itemRect = *item.getComponent<RectTransform>();
    itemRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    itemRect.setPivot({0.5f, 1.0f});
    item.addComponent<Image>();
    item.addComponent<Button>().addListener([this] { ++clicks; });
  }

  float contentBottom() const { return content->rect().y; }

  UiHarness ui;
  ScrollView* scroll = nullptr;
  RectTransform* content = nullptr;
  int clicks = 0;
};

TEST_F(Scrolling, NormalisedPositionOneShowsTheTopAndZeroTheBottom) {
  struct Case {
    float set;
    float expected;
    float bottom;
  };
  for (const Case c : {Case{1.0f, 1.0f, -500.0f}, Case{0.0f, 0.0f, 100.0f}, Case{0.5f, 0.5f, -200.0f},
                       Case{1.5f, 1.0f, -500.0f}, Case{-0.25f, 0.0f, 100.0f}}) {
    scroll->setNormalizedPosition(c.set);
    ui.canvas().layout();
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), c.expected) << c.set;
    EXPECT_FLOAT_EQ(contentBottom(), c.bottom) << c.set;
  }
  EXPECT_FLOAT_EQ(scroll->scrollRange(), 600.0f);
}

TEST_F(Scrolling, DraggingMovesTheContentWithTheFingerWithinItsEnds) {
  ui.frame();
  ui.press({200, 200});
  ui.moveTo({200, 260});  // up 60 pixels: past the drag threshold, all of it counts
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0.9f);
  ui.moveTo({200, 200});
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 1.0f);
  ui.moveTo({200, 150});  // past the top: stays there
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 1.0f);
  ui.moveTo({200, 1500});  // far past the bottom
  ui.release({200, 1500});
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0.0f);
  EXPECT_FLOAT_EQ(contentBottom(), 100.0f);
}

TEST_F(Scrolling, SmallMovesStillClickButADragDoesNot) {
  ui.frame();
  ui.press({200, 350});  // over the item
  ui.moveTo({203, 354});
  ui.release({203, 354});
  EXPECT_EQ(clicks, 1);
  ui.press({200, 350});
  ui.moveTo({200, 380});
  ui.release({200, 350});  // back over the item, but it was a drag
  EXPECT_EQ(clicks, 1);
}

TEST_F(Scrolling, ContentOutsideTheViewportIsClippedForDrawingAndClicks) {
  scroll->setNormalizedPosition(0.0f);  // the item is now at y 900..1000, above the viewport
  ui.frame();
  ui.tap({200, 950});
  EXPECT_EQ(clicks, 0);

  const auto& calls = ui.backend.calls;
  ASSERT_EQ(calls.size(), 4u);  // view, clip, content's item, clear
  EXPECT_EQ(calls[0].kind, Kind::Fill);
  EXPECT_EQ(calls[1].kind, Kind::Clip);
  EXPECT_EQ(calls[1].rect, (Rect{100, 100, 200, 300}));
  EXPECT_EQ(calls[2].kind, Kind::Fill);
  EXPECT_EQ(calls[3].kind, Kind::ClearClip);
}

TEST_F(Scrolling, ShortContentRestsAtTheTopAndDoesNotScroll) {
  content->setSizeDelta({0.0f, 120.0f});
  ui.frame();
  EXPECT_FLOAT_EQ(scroll->scrollRange(), 0.0f);
  EXPECT_FLOAT_EQ(content->rect().y + content->rect().height, 400.0f);
  ui.press({200, 200});
  ui.moveTo({200, 300});
  EXPECT_FLOAT_EQ(content->rect().y + content->rect().height, 400.0f);
}

TEST_F(Scrolling, TheWheelOverTheViewScrollsByAShareOfItsHeightPerNotch) {
  const auto wheel = [](Vec2 at, float lines) {
    InputEvent e;
    e.type = InputEvent::Type::Wheel;
    e.position = at;
    e.wheelLines = lines;
    return e;
  };
  struct Case {
    Vec2 at;
    float lines;
    float expected;
  };
  // One notch is 15 % of the 300-pixel viewport, 45 of the 600 pixels to scroll.
  const Case cases[] = {
      {{200, 200}, -2.0f, 0.85f},  // towards the user: further down
      {{200, 300}, 1.0f, 0.925f},  // over a button in the content: the view still scrolls
      {{200, 200}, 5.0f, 1.0f},    // past the top: stays there
      {{50, 50}, -3.0f, 1.0f},     // outside the view: nothing
      {{200, 200}, -100.0f, 0.0f},
  };
  ui.frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    ui.frame({wheel(c.at, c.lines)});
    EXPECT_NEAR(scroll->normalizedPosition(), c.expected, 1e-5f);
  }
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace zr::test

// The UI's view and scale on screens of every shape, and text that fits its rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiHarness.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiScale.h"

namespace zr::test {
namespace {

// One screen size with the view and factor expected for it; name becomes the test's suffix, so it
// must be unique and alphanumeric.
struct ScreenCase {
  const char* name;
  Vec2 screen;
  Rect view;
  float factor;
};

class UiScaleOnScreens : public ::testing::TestWithParam<ScreenCase> {};

// The factor is the smaller of view width / 540 and view height / 960, rounded down to a whole
// number once it reaches 1: 720 x 1280 gives 1.33 and so 1, while 411 x 960 keeps its 0.76.
TEST_P(UiScaleOnScreens, ViewIsTheLargestPortraitAreaAndTheFactorWholeWhereOneFits) {
  const ScreenCase& c = GetParam();
  const UiScale ui = UiScale::forScreen(c.screen);
  EXPECT_EQ(ui.view, c.view);
  EXPECT_FLOAT_EQ(ui.factor, c.factor);
  // The 540 × 960 reference layout always fits the view.
  EXPECT_LE(UiScale::portraitReference.x * ui.factor, ui.view.width + 0.01f);
  // The slack absorbs float rounding: 540 * (411 / 540) need not come back as exactly 411.
  EXPECT_LE(UiScale::portraitReference.y * ui.factor, ui.view.height + 0.01f);
}

// Screens taller than 9:16 keep their whole area as the view. Wider ones get a centred 9:16 column
// in whole pixels: 1920 x 1080 gives 607.5, cut to 607, at x (1920 - 607) / 2 = 656.5, cut to 656.
// Its factor of 1.12 then drops to 1.
INSTANTIATE_TEST_SUITE_P(Screens, UiScaleOnScreens,
                         ::testing::Values(ScreenCase{"reference", {540, 960}, {0, 0, 540, 960}, 1.0f},
                                           ScreenCase{"fullHd", {1080, 1920}, {0, 0, 1080, 1920}, 2.0f},
                                           ScreenCase{"hd", {720, 1280}, {0, 0, 720, 1280}, 1.0f},
                                           ScreenCase{"tall9by21", {1080, 2520}, {0, 0, 1080, 2520}, 2.0f},
                                           ScreenCase{"narrow9by21", {411, 960}, {0, 0, 411, 960}, 411.0f / 540.0f},
                                           ScreenCase{"landscape", {1280, 720}, {437, 0, 405, 720}, 0.75f},
                                           ScreenCase{"landscapeFullHd", {1920, 1080}, {656, 0, 607, 1080}, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows the same three elements through an unscaled layout, a factor of 2 and a resized window.
// The rectangles are read only after layout(), which picks up a changed scale mode or display
// size.
TEST(UiScaleLayout, LayoutUnitsScaleButScreenPixelElementsKeepTheirFigures) {
  UiHarness ui(1080, 1920);
  GameObject& panel = ui.element("panel", {0, 40}, {440, 560});
  RectTransform& panelRect = *panel.getComponent<RectTransform>();
  panelRect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  panelRect.setPivot({0.5f, 0.5f});
  GameObject& child = ui.element("child", {10, -10}, {100, 50}, &panel);
  RectTransform& childRect = *child.getComponent<RectTransform>();
  childRect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  childRect.setPivot({0.0f, 1.0f});
  GameObject& strip = ui.element("strip", {0, 810}, {1080, 300});
  strip.getComponent<RectTransform>()->setScreenPixelUnits(true);

  // Unscaled until told to scale.
  ui.canvas().layout();
  // The centre is (540, 960 + 40); taking off half of 440 x 560 leaves (320, 720).
  EXPECT_EQ(panelRect.rect(), (Rect{320, 720, 440, 560}));
  ui.canvas().scaleWithScreen(UiScale::portraitReference);
  ui.canvas().layout();
  EXPECT_EQ(ui.canvas().uiScale().factor, 2.0f);
  // Offset and size both double: the centre moves to (540, 960 + 80), and half of 880 x 1120 comes
  // off.
  EXPECT_EQ(panelRect.rect(), (Rect{100, 480, 880, 1120}));
  // The panel's top left is (100, 1600). The doubled offset puts the child's top left at (120,
  // 1580), and its height of 100 brings the bottom to 1480.
  EXPECT_EQ(childRect.rect(), (Rect{120, 1480, 200, 100}));
  EXPECT_EQ(strip.getComponent<RectTransform>()->rect(), (Rect{0, 810, 1080, 300}));

  // A landscape window: the UI lives in the centred portrait column.
  ui.services().display.resize(1280, 720);
  ui.canvas().layout();
  EXPECT_EQ(ui.canvas().rectTransform().rect(), (Rect{437, 0, 405, 720}));
  // At factor 0.75 the panel is 330 x 420 around (437 + 202.5, 360 + 30). Only the view is cut to
  // whole pixels, so the half pixel in x stays.
  EXPECT_EQ(panelRect.rect(), (Rect{474.5f, 180, 330, 420}));
}

// A text, its box and wanted scale, with the scale and lines that must come out.
struct FitCase {
  const char* name;
  std::string text;
  Vec2 box;
  int scale;
  TextOverflow overflow;
  int fittedScale;
  std::vector<std::string> lines;
};

class TextFitting : public ::testing::TestWithParam<FitCase> {};

// A glyph advances 6 font pixels and the last one drops its gap, so n glyphs at scale s are 6 * n
// * s - s wide; the cases below can be checked with that.
TEST_P(TextFitting, WrapsAtSpacesAndShrinksByWholePixels) {
  const FitCase& c = GetParam();
  const BitmapFont font;
  const TextFit fit = TextFit::arrange(font, c.text, c.box, c.scale, c.overflow);
  EXPECT_EQ(fit.scale, c.fittedScale);
  EXPECT_EQ(std::vector<std::string>(fit.lines.begin(), fit.lines.end()), c.lines);
  // Scrolling text may be wider than its box, and at scale 1 there is no smaller whole step left,
  // so neither is held to the box.
  if (c.overflow != TextOverflow::Scroll && fit.scale > 1) {
    EXPECT_LE(fit.blockSize(font).x, c.box.x);
    EXPECT_LE(fit.blockSize(font).y, c.box.y);
  }
}

// In wrapsTheNoticeTitle the hyphen must not serve as a break: "For sharing your promotion-" is 27
// glyphs, 322 pixels, and would fit the 334. aLongWordShrinks has no space to break at, so it goes
// from 166 pixels at scale 2 to 83 at scale 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFitting,
    ::testing::Values(
        FitCase{"fitsAsItIs", "SCORE", {400, 24}, 2, TextOverflow::Shrink, 2, {"SCORE"}},
        // 10 glyphs: 177 pixels at scale 3, 118 at scale 2.
        FitCase{"shrinksOneStep", "ABCDEFGHIJ", {120, 40}, 3, TextOverflow::Shrink, 2, {"ABCDEFGHIJ"}},
        FitCase{"shrinksForHeight", "A\nB\nC", {100, 40}, 3, TextOverflow::Shrink, 1, {"A", "B", "C"}},
        FitCase{"wrapsTheRefusal",
                "username cannot contain special characters",
                {420, 44},
                2,
                TextOverflow::Wrap,
                2,
                {"username cannot contain special", "characters"}},
        FitCase{"wrapsTheNoticeTitle",
                "For sharing your promotion-code",
                {334, 40},
                2,
                TextOverflow::Wrap,
                2,
                {"For sharing your", "promotion-code"}},
        FitCase{"keepsLineBreaks", "one two\nthree", {400, 100}, 2, TextOverflow::Wrap, 2, {"one two", "three"}},
        FitCase{"aLongWordShrinks", "Promotion-Code", {100, 40}, 2, TextOverflow::Wrap, 1, {"Promotion-Code"}},
        FitCase{"scrollKeepsItsScale",
                "a very long name indeed",
                {100, 40},
                3,
                TextOverflow::Scroll,
                3,
                {"a very long name indeed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextOnScreen, DrawsAtTheUiScaleAndStaysInsideItsRectangle) {
  UiHarness ui(1080, 1920);
  ui.canvas().scaleWithScreen(UiScale::portraitReference);
  Text& label = ui.element("label", {0, 0}, {200, 30}).addComponent<Text>();
  label.setText("GAME OVER");
  label.setScale(2);
  ui.frame();
  // Scale 2 at a UI factor of 2 draws four screen pixels per font pixel.
  EXPECT_EQ(label.arrange(ui.canvas().font()).scale, 4);
  const Rect drawn = label.drawnRect(ui.canvas().font());
  // Nine glyphs of 6 font pixels at scale 4, less the gap after the last: 212.
  EXPECT_FLOAT_EQ(drawn.width, 9.0f * 6.0f * 4.0f - 4.0f);
  EXPECT_FLOAT_EQ(drawn.height, 32.0f);

  // Too long for its 400 × 60 pixels: one whole pixel step down, centred and inside.
  label.setText("GAME OVER, PILOT!");
  ui.frame();
  // 17 glyphs take 404 pixels at scale 4, just over 400, and 303 at scale 3.
  EXPECT_EQ(label.arrange(ui.canvas().font()).scale, 3);
  const Rect rect = label.rectTransform().rect();
  const Rect smaller = label.drawnRect(ui.canvas().font());
  EXPECT_GE(smaller.x, rect.x);
  EXPECT_LE(smaller.x + smaller.width, rect.x + rect.width);
}

}  // namespace
}  // namespace zr::test

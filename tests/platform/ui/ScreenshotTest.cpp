/*
 * Renders small canvases in software and checks the real pixels, or the rectangle an image reports
 * for itself. The helpers build panels and labels in a UiHarness; the rendering tests then hand
 * its canvas to a SoftwareRenderer of the same size and read the frame back. Elements have flat
 * colours of their own and are compared exactly, so a colour found in a region shows which element
 * was drawn there. The demo test also saves its frame as a PNG in the test's temporary directory,
 * for viewing by eye.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "UiHarness.h"
#include "platform/assets/PngIo.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace zr::test {
namespace {

// Used both to draw and to check, so a colour can be changed here without touching the tests, as
// long as the colours stay distinct.
const Color background = Color::fromBytes(24, 28, 48);
const Color buttonBlue = Color::fromBytes(40, 110, 220);
const Color rowA = Color::fromBytes(70, 60, 110);
const Color rowB = Color::fromBytes(90, 80, 140);

// Fills the parent except for 4 pixels on the left and right, so the anchor aligns the text within
// the parent's own box. The text doubles as the object's name.
Text& label(UiHarness& ui, GameObject& parent, const std::string& text, int scale, Color colour,
            TextAnchor anchor = TextAnchor::MiddleCenter) {
  GameObject& object = ui.scene().createObject(text, &parent);
  auto& rect = object.addComponent<RectTransform>();
  rect.stretchToParent();
  // Offsets are measured from the anchors, so stretching comes first.
  rect.setOffsetMin({4.0f, 0.0f});
  rect.setOffsetMax({-4.0f, 0.0f});
  auto& t = object.addComponent<Text>();
  t.setText(text);
  t.setScale(scale);
  t.setColor(colour);
  t.setAlignment(anchor);
  return t;
}

Image& panel(UiHarness& ui, const std::string& name, Vec2 at, Vec2 size, Color colour, GameObject* parent = nullptr) {
  auto& image = ui.element(name, at, size, parent).addComponent<Image>();
  image.setColor(colour);
  return image;
}

// Counts exact matches, so blended pixels are left out. The far edges are excluded: {60, 200, 150,
// 40} covers x 60 to 209 and y 200 to 239. Nothing is clipped, so the rectangle must lie inside
// the frame.
int inkInside(const Texture& frame, const Rect& r, Color32 ink) {
  int count = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
      if (frame.pixel(x, y) == ink) ++count;
  return count;
}

// A demo screen with a title, a button, a focused input and a scroll view half way down its list.
TEST(UiScreenshot, DemoCanvasDrawsReadably) {
  UiHarness ui(270, 300);
  panel(ui, "background", {0, 0}, {270, 300}, background);
  GameObject& title = ui.element("title", {10, 255}, {250, 35});
  label(ui, title, "ZEPHYRUN UI", 2, {1.0f, 1.0f, 1.0f, 1.0f});

  Image& play = panel(ui, "play", {60, 200}, {150, 40}, buttonBlue);
  int clicks = 0;
  play.gameObject().addComponent<Button>().addListener([&] { ++clicks; });
  label(ui, play.gameObject(), "PLAY", 3, {1.0f, 1.0f, 1.0f, 1.0f});

  Image& inputBox = panel(ui, "input", {20, 150}, {230, 30}, Color::fromBytes(235, 235, 225));
  auto& field = inputBox.gameObject().addComponent<InputField>();
  Text& value = label(ui, inputBox.gameObject(), "", 2, Color::fromBytes(20, 20, 30), TextAnchor::MiddleLeft);
  Text& hint =
      label(ui, inputBox.gameObject(), "Your name", 2, Color::fromBytes(150, 150, 150), TextAnchor::MiddleLeft);
  field.setTextComponent(value);
  field.setPlaceholder(hint);
  field.setCharacterLimit(12);

  Image& view = panel(ui, "scroll", {20, 10}, {230, 120}, Color::fromBytes(40, 40, 70));
  auto& scroll = view.gameObject().addComponent<ScrollView>();
  // Six rows at a pitch of 40 make 240 pixels of content in a viewport of 120, so half of it is
  // out of sight.
  GameObject& content = ui.element("content", {0, 0}, {0, 6 * 40}, &view.gameObject());
  auto& contentRect = *content.getComponent<RectTransform>();
  // Content and rows hang from the top edge, so going down the list means going to negative y.
  contentRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  contentRect.setPivot({0.5f, 1.0f});
  scroll.setContent(contentRect);
  for (int i = 0; i < 6; ++i) {
    Image& row = panel(ui, "row", {0, 0}, {0, 36}, i % 2 ? rowB : rowA, &content);
    row.rectTransform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    row.rectTransform().setPivot({0.5f, 1.0f});
    // Leaves 2 pixels free above and below each 36-pixel row: row 0 starts at -2 and row 5 ends at
    // -238, inside the 240.
    row.rectTransform().setAnchoredPosition({0.0f, static_cast<float>(-40 * i - 2)});
    // With the anchors spanning the full width, -8 makes the row 8 pixels narrower than the
    // content, 4 on each side.
    row.rectTransform().setSizeDelta({-8.0f, 36.0f});
    label(ui, row.gameObject(),
          std::string("Row ").append(std::to_string(i + 1)).append(" - 0").append(std::to_string(900 - i * 70)), 2,
          {1.0f, 0.9f, 0.4f, 1.0f}, TextAnchor::MiddleLeft);
  }
  // Shifts the list by 60 of its 120 spare pixels, so content 60 to 180 is visible. That cuts the
  // second row (42 to 78) at the top and the fifth (162 to 198) at the bottom, which gives the
  // clipping checks something to catch.
  scroll.setNormalizedPosition(0.5f);

  ui.tap({100, 165});  // focus the input and type into it
  ui.type("Pilot_7");
  // Lands on the button, which also takes the focus from the input.
  ui.tap({135, 220});
  EXPECT_EQ(clicks, 1);
  ui.tap({135, 165});  // focus again so the caret shows

  // The harness's own backend records calls and has no pixels, so the canvas is drawn again with a
  // real renderer.
  SoftwareRenderer renderer(270, 300);
  renderer.beginFrame({0.0f, 0.0f, 0.0f, 1.0f});
  ui.canvas().draw(renderer);
  renderer.endFrame();
  const Texture frame = renderer.readFrame();
  const auto path = std::filesystem::path(::testing::TempDir()) / "ui_demo_canvas.png";
  ASSERT_TRUE(savePng(frame, path));
  std::cout << "screenshot: " << path << "\n";

  const Color32 white{255, 255, 255, 255};
  // Two pixels in from the button's corner, clear of the label.
  EXPECT_EQ(frame.pixel(62, 202), Color32::from(buttonBlue));
  EXPECT_GT(inkInside(frame, {60, 200, 150, 40}, white), 80);                                          // "PLAY"
  EXPECT_GT(inkInside(frame, {10, 255, 250, 35}, white), 150);                                         // the title
  EXPECT_GT(inkInside(frame, {20, 150, 230, 30}, Color32::from(Color::fromBytes(20, 20, 30))), 80);    // "Pilot_7"
  EXPECT_EQ(inkInside(frame, {20, 150, 230, 30}, Color32::from(Color::fromBytes(150, 150, 150))), 0);  // no hint
  // Rows are cut at the viewport edges: nothing of them outside it.
  EXPECT_EQ(inkInside(frame, {20, 130, 230, 20}, Color32::from(rowA)), 0);
  // This strip lies between the viewport's top at 130 and the input's bottom at 150, where the cut
  // row would spill over.
  EXPECT_EQ(inkInside(frame, {20, 130, 230, 20}, Color32::from(rowB)), 0);
  EXPECT_GT(inkInside(frame, {20, 10, 230, 120}, Color32::from(rowA)), 1000);
}

// The rim covers exactly the pixels within one glyph pixel of the ink (corners included) that are
// not ink themselves: the glyphs stay whole on top of it.
TEST(UiScreenshot, AnOutlinedLabelHasAOneGlyphPixelRimAroundItsInk) {
  constexpr int glyphScale = 4;
  constexpr int width = 120, height = 80;
  const Color rim = Color::fromBytes(20, 22, 40);
  const Color32 white{255, 255, 255, 255};
  // The plain run is the control: without an outline, anything that is not ink must be background.
  for (const bool outlined : {false, true}) {
    SCOPED_TRACE(outlined ? "outlined" : "plain");
    UiHarness ui(width, height);
    panel(ui, "background", {0, 0}, {width, height}, background);
    GameObject& box = ui.element("box", {10, 10}, {100, 60});
    Text& text = label(ui, box, "Z7", glyphScale, {1.0f, 1.0f, 1.0f, 1.0f});
    if (outlined) text.setOutline(rim);

    SoftwareRenderer renderer(width, height);
    renderer.beginFrame({0.0f, 0.0f, 0.0f, 1.0f});
    // No frame has run in this test, so drawing has to lay the canvas out first.
    ui.canvas().draw(renderer);
    renderer.endFrame();
    const Texture frame = renderer.readFrame();
    // Searches a square and not a circle, which is what brings in the corners: a pixel 4 across
    // and 4 up from ink still counts. Neighbours outside the frame are skipped.
    const auto nearInk = [&](int x, int y) {
      for (int dy = -glyphScale; dy <= glyphScale; ++dy)
        for (int dx = -glyphScale; dx <= glyphScale; ++dx) {
          const int px = x + dx, py = y + dy;
          if (px >= 0 && py >= 0 && px < width && py < height && frame.pixel(px, py) == white) return true;
        }
      return false;
    };
    int inkPixels = 0, wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const Color32 shown = frame.pixel(x, y);
        if (shown == white) {
          ++inkPixels;
          continue;
        }
        const Color32 expected = outlined && nearInk(x, y) ? Color32::from(rim) : Color32::from(background);
        // Each wrong pixel is counted, but only the first three are named, to keep a broken rim
        // from flooding the output.
        if (shown != expected && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    // At least 20 glyph pixels of 4 x 4, or 320 screen pixels; without it a frame with no text
    // would pass.
    EXPECT_GT(inkPixels, 20 * glyphScale * glyphScale) << "both glyphs drawn whole";
    EXPECT_EQ(wrong, 0);
  }
}

// A picture that keeps its aspect is scaled by whole factors where one fits, so its pixels are all
// the same size (a 32-pixel title in a 300-pixel box was drawn 9.375 times, its pixels 9 or 10 wide).
TEST(UiScreenshot, APictureKeepingItsAspectIsScaledByWholeFactorsOnWholePixels) {
  struct Case {
    Rect box;
    int pictureSize;
    Rect drawn;
  };
  // In the first case the height limits the factor: 300 / 32 = 9.375, cut to 9, gives 288. The
  // leftover is split evenly, so x = 10 + 192 / 2 = 106 and y = 20 + 12 / 2 = 26. In the last case
  // no whole factor fits, so the picture takes the box's 20 pixels.
  const Case cases[] = {
      {{10.0f, 20.0f, 480.0f, 300.0f}, 32, {106.0f, 26.0f, 288.0f, 288.0f}},  // 9 times, not 9.375
      {{0.0f, 0.0f, 100.0f, 50.0f}, 10, {25.0f, 0.0f, 50.0f, 50.0f}},         // exactly 5 times
      {{0.0f, 0.0f, 20.0f, 20.0f}, 32, {0.0f, 0.0f, 20.0f, 20.0f}},           // too big: shrunk to fit
  };
  UiHarness ui(540, 960);
  Image& image = ui.element("picture", {0, 0}, {10, 10}).addComponent<Image>();
  image.setPreserveAspect(true);
  for (const Case& c : cases) {
    auto texture = std::make_shared<Texture>(c.pictureSize, c.pictureSize);
    image.setSprite(Sprite::create(texture));
    const Rect drawn = image.drawnRect(c.box);
    // Compared exactly, because a fraction of a pixel would already make the picture's pixels
    // uneven.
    EXPECT_EQ(drawn.x, c.drawn.x);
    EXPECT_EQ(drawn.y, c.drawn.y);
    EXPECT_EQ(drawn.width, c.drawn.width);
    EXPECT_EQ(drawn.height, c.drawn.height);
  }
}

}  // namespace
}  // namespace zr::test

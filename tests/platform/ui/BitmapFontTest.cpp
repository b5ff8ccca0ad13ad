#include <gtest/gtest.h>

#include <set>

#include "UiHarness.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zr::test {
namespace {

using Kind = RecordingBackend::Call::Kind;

// The glyph's ink as a string of '#' and '.', top row first.
std::string inkOf(const BitmapFont& font, const Sprite& glyph) {
  std::string out;
  // Texture rows run upwards, so the top row is the last one of the rectangle.
  for (int row = glyph.rect.height - 1; row >= 0; --row)
    for (int col = 0; col < glyph.rect.width; ++col)
      out += font.texture()->pixel(glyph.rect.x + col, glyph.rect.y + row).a > 0 ? '#' : '.';
  return out;
}

TEST(BitmapFont, EveryPrintableCharacterHasItsOwnVisibleGlyph) {
  const BitmapFont font;
  EXPECT_EQ(font.texture()->filterMode(), FilterMode::Point);
  std::set<std::string> shapes;
  for (char32_t c = 33; c <= 126; ++c) {
    ASSERT_TRUE(font.hasGlyph(c));
    const Sprite& glyph = font.glyph(c);
    EXPECT_EQ(glyph.rect.width, 5);
    EXPECT_EQ(glyph.rect.height, 8);
    const std::string ink = inkOf(font, glyph);
    EXPECT_NE(ink.find('#'), std::string::npos) << "blank glyph for " << static_cast<char>(c);
    // insert reports false when an earlier character had the same ink, which catches two
    // characters sharing a shape.
    EXPECT_TRUE(shapes.insert(ink).second) << "glyph of " << static_cast<char>(c) << " repeats another";
  }
  EXPECT_EQ(inkOf(font, font.glyph(U' ')).find('#'), std::string::npos);
  // The fallback must differ from every printable glyph, or a missing character could pass for a
  // real one.
  EXPECT_EQ(shapes.count(inkOf(font, font.fallbackGlyph())), 0u);
}

TEST(BitmapFont, AnythingElseDrawsAsAHollowBox) {
  const BitmapFont font;
  const std::string box = inkOf(font, font.fallbackGlyph());
  EXPECT_EQ(box,
            "#####"
            "#...#"
            "#...#"
            "#...#"
            "#...#"
            "#...#"
            "#####"
            ".....");
  // 31 and 127 sit just outside the printable range, which starts with the space at 32; the last
  // two lie beyond ASCII.
  for (char32_t c : {char32_t{0}, char32_t{31}, char32_t{127}, char32_t{0xE9}, char32_t{0x1F600}}) {
    EXPECT_FALSE(font.hasGlyph(c));
    EXPECT_EQ(font.glyph(c).rect, font.fallbackGlyph().rect);
  }
}

TEST(BitmapFont, MeasuresTextInPixels) {
  const BitmapFont font;
  struct Case {
    const char* text;
    int scale;
    Vec2 size;
  };
  // The longest line of n glyphs is 6n - 1 wide and m lines are 9m - 1 high, before scaling.
  // "A\nBCD\n" at scale 2 gives (18 - 1) * 2 = 34 by (27 - 1) * 2 = 52, because the trailing
  // newline opens a third, empty line. The two UTF-8 bytes of the accented letter count as one
  // glyph.
  for (const Case& c : {Case{"", 1, {0, 0}}, Case{"A", 1, {5, 8}}, Case{"AB", 1, {11, 8}}, Case{"AB", 3, {33, 24}},
                        Case{"AB\nC", 1, {11, 17}}, Case{"A\nBCD\n", 2, {34, 52}}, Case{"\xC3\xA9!", 1, {11, 8}}}) {
    EXPECT_EQ(font.measureText(c.text, c.scale), c.size) << c.text << " x" << c.scale;
  }
}

struct AlignCase {
  TextAnchor anchor;
  Vec2 firstGlyph;
};

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

// "AB" (11 x 8) in a 60 x 40 rectangle at (100, 100).
TEST_P(TextAlignment, PlacesTheBlockInItsRectangleOnWholePixels) {
  UiHarness ui;
  auto& text = ui.element("label", {100, 100}, {60, 40}).addComponent<Text>();
  text.setText("AB");
  text.setAlignment(GetParam().anchor);
  ui.frame();
  const auto sprites = ui.backend.ofKind(Kind::Sprite);
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0].rect, (Rect{GetParam().firstGlyph.x, GetParam().firstGlyph.y, 5, 8}));
  EXPECT_EQ(sprites[1].rect.x, GetParam().firstGlyph.x + 6.0f);
}

// The right edge gives x = 160 - 11 = 149 and the top edge y = 140 - 8 = 132. Centring leaves (60
// - 11) / 2 = 24.5, which is rounded down to x = 124.
INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignment,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, {100, 132}}, AlignCase{TextAnchor::UpperCenter, {124, 132}},
                      AlignCase{TextAnchor::UpperRight, {149, 132}}, AlignCase{TextAnchor::MiddleLeft, {100, 116}},
                      AlignCase{TextAnchor::MiddleCenter, {124, 116}}, AlignCase{TextAnchor::LowerRight, {149, 100}},
                      AlignCase{TextAnchor::LowerCenter, {124, 100}}));

TEST(TextDrawing, DrawsEachGlyphOfEachLineScaledAndTinted) {
  UiHarness ui;
  auto& text = ui.element("label", {10, 10}, {200, 100}).addComponent<Text>();
  text.setText("A b\nCD");
  text.setScale(2);
  text.setColor({0.0f, 1.0f, 0.0f, 1.0f});
  ui.frame();
  const auto sprites = ui.backend.ofKind(Kind::Sprite);
  ASSERT_EQ(sprites.size(), 4u);  // the space draws nothing
  const BitmapFont& font = ui.canvas().font();
  // The rectangle's top is at 110, so the first line's glyphs start at 110 - 16 = 94 and the
  // second line's 18 lower, at 76. The space still advances by 12, which puts 'b' at 10 + 24 = 34.
  const Rect expected[] = {{10, 94, 10, 16}, {34, 94, 10, 16}, {10, 76, 10, 16}, {22, 76, 10, 16}};
  const char32_t codes[] = {U'A', U'b', U'C', U'D'};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(sprites[static_cast<std::size_t>(i)].rect, expected[i]) << i;
    EXPECT_EQ(sprites[static_cast<std::size_t>(i)].source, font.glyph(codes[i]).rect) << i;
    EXPECT_EQ(sprites[static_cast<std::size_t>(i)].colour, (Color{0.0f, 1.0f, 0.0f, 1.0f}));
  }
}

TEST(TextDrawing, TheCaretSitsBeforeItsCharacter) {
  UiHarness ui;
  auto& text = ui.element("label", {10, 10}, {200, 20}).addComponent<Text>();
  text.setText("abc");
  text.setCaret(2);
  ui.frame();
  const auto fills = ui.backend.ofKind(Kind::Fill);
  ASSERT_EQ(fills.size(), 1u);
  // Two advances of 6 lead to 'c', and one pixel back is the gap before it. The line's glyphs
  // start at y = 30 - 8 = 22; the caret begins one pixel lower and ends at the line's top.
  EXPECT_EQ(fills[0].rect, (Rect{10 + 12 - 1, 22 - 1, 1, 9}));
}

}  // namespace
}  // namespace zr::test

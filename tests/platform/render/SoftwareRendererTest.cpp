#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/RenderFixtures.h"
#include "platform/render/SoftwareRenderer.h"

namespace zr {
namespace {

constexpr Color grey{0.5f, 0.5f, 0.5f, 1.0f};
const Color32 grey32 = Color32::from(grey);

class SoftwareRendererTest : public ::testing::Test {
 protected:
  SoftwareRendererTest() { renderer.beginFrame(grey); }

  Color32 at(int x, int y) const { return renderer.pixels().pixel(x, y); }
  int changedPixels() const {
    int n = 0;
    for (const Color32& p : renderer.pixels().pixels()) n += p == grey32 ? 0 : 1;
    return n;
  }

  SoftwareRenderer renderer{64, 48};
  SpriteRef gradient = Sprite::create(test::gradientTexture(4, 2));
};

TEST_F(SoftwareRendererTest, AxisAlignedQuadCoversItsPixelsWithNearestTexels) {
  // 4 x 2 texels scaled to 8 x 4 pixels with the lower-left corner at (10, 20).
  renderer.drawSprite(*gradient, {8.0f, 0.0f, 0.0f, 4.0f, 10.0f, 20.0f}, {});
  EXPECT_EQ(changedPixels(), 32);
  EXPECT_EQ(at(10, 20), (Color32{0, 0, 200, 255}));
  EXPECT_EQ(at(11, 21), (Color32{0, 0, 200, 255}));
  EXPECT_EQ(at(12, 20), (Color32{40, 0, 200, 255}));
  EXPECT_EQ(at(17, 23), (Color32{120, 40, 200, 255}));
  EXPECT_EQ(at(9, 20), grey32);
  EXPECT_EQ(at(18, 20), grey32);
  EXPECT_EQ(at(10, 24), grey32);
}

// A picture drawn at its own size takes the span path: one texel per pixel from the quad's
// corner, translucent texels blended and the tint applied, the clip respected.
TEST_F(SoftwareRendererTest, UnscaledPictureShowsEachTexelOnce) {
  auto picture = test::gradientTexture(4, 2);
  picture->fill(2, 1, 1, 1, {255, 255, 255, 0});
  picture->fill(3, 1, 1, 1, {0, 0, 0, 128});
  const SpriteRef sprite = Sprite::create(picture);
  renderer.setClip({0.0f, 0.0f, 13.0f, 48.0f});
  renderer.drawSprite(*sprite, {4.0f, 0.0f, 0.0f, 2.0f, 10.3f, 20.0f}, {});
  renderer.clearClip();
  renderer.drawSprite(*sprite, {4.0f, 0.0f, 0.0f, 2.0f, 30.0f, 20.0f}, {0.5f, 1.0f, 1.0f, 1.0f});
  EXPECT_EQ(at(10, 20), (Color32{0, 0, 200, 255}));
  EXPECT_EQ(at(12, 20), (Color32{80, 0, 200, 255}));
  EXPECT_EQ(at(11, 21), (Color32{40, 40, 200, 255}));
  EXPECT_EQ(at(12, 21), grey32) << "a transparent texel leaves the frame";
  EXPECT_EQ(at(13, 20), grey32) << "clipped";
  EXPECT_EQ(at(33, 21), (Color32{64, 64, 64, 255})) << "half black over grey";
  EXPECT_EQ(at(31, 20), (Color32{20, 0, 200, 255})) << "tinted";
  EXPECT_EQ(changedPixels(), 5 + 7);
}

// Magnified rows of one texel row repeat: wholly opaque ones are copied and wholly clear ones
// skipped. Over a background that changes from row to row, the picture must match the general
// path's pixel by pixel (a shear too small to move any pixel centre takes that path).
TEST_F(SoftwareRendererTest, MagnifiedRowsMatchTheGeneralPath) {
  auto picture = std::make_shared<Texture>(3, 4);
  picture->fill(0, 0, 3, 1, {250, 10, 10, 255});  // opaque
  picture->fill(0, 1, 3, 1, {0, 0, 0, 0});        // clear
  picture->fill(0, 2, 1, 1, {10, 250, 10, 255});  // mixed: opaque, translucent, clear
  picture->fill(1, 2, 1, 1, {10, 10, 250, 100});
  picture->fill(2, 2, 1, 1, {0, 0, 0, 0});
  picture->fill(0, 3, 3, 1, {240, 240, 0, 60});  // translucent
  const SpriteRef sprite = Sprite::create(picture);
  const auto background = [&] {
    renderer.beginFrame(grey);
    renderer.drawSprite(*Sprite::create(test::gradientTexture(6, 6)), {30.0f, 0.0f, 0.0f, 30.0f, 0.0f, 0.0f}, {});
  };
  const Color tint{1.0f, 0.8f, 1.0f, 1.0f};
  background();
  renderer.drawSprite(*sprite, {9.0f, 0.0f, 0.0f, 16.0f, 2.0f, 3.0f}, tint);
  const std::vector<Color32> magnified = renderer.pixels().pixels();
  background();
  renderer.drawSprite(*sprite, {9.0f, 0.0f, 1e-6f, 16.0f, 2.0f, 3.0f}, tint);
  EXPECT_EQ(magnified, renderer.pixels().pixels());
  background();
  EXPECT_EQ(magnified[static_cast<std::size_t>(8 * 64 + 4)], at(4, 8)) << "the clear texel row leaves the background";
  EXPECT_NE(magnified[static_cast<std::size_t>(4 * 64 + 4)], at(4, 4));
}

TEST_F(SoftwareRendererTest, PixelCentresDecideCoverageOfFractionalEdges) {
  // Spans 10.4 .. 12.6 wide: centres 10.5, 11.5, 12.5 are inside; 13.5 is not.
  renderer.drawSprite(*gradient, {2.2f, 0.0f, 0.0f, 1.0f, 10.4f, 5.0f}, {});
  EXPECT_EQ(changedPixels(), 3);
  EXPECT_NE(at(10, 5), grey32);
  EXPECT_NE(at(12, 5), grey32);
}

TEST_F(SoftwareRendererTest, NegativeScalesMirror) {
  // Mirrored in x: the quad spans 10..18 but texel column 3 comes first.
  renderer.drawSprite(*gradient, {-8.0f, 0.0f, 0.0f, 4.0f, 18.0f, 20.0f}, {});
  EXPECT_EQ(changedPixels(), 32);
  EXPECT_EQ(at(10, 20), (Color32{120, 0, 200, 255}));
  EXPECT_EQ(at(17, 20), (Color32{0, 0, 200, 255}));
  // Mirrored in y: the top row shows texel row 0.
  renderer.drawSprite(*gradient, {8.0f, 0.0f, 0.0f, -4.0f, 30.0f, 24.0f}, {});
  EXPECT_EQ(at(30, 23), (Color32{0, 0, 200, 255}));
  EXPECT_EQ(at(30, 20), (Color32{0, 40, 200, 255}));
}

TEST_F(SoftwareRendererTest, RotatedQuadUsesTheGeneralPath) {
  // Turned 90 degrees anticlockwise: texel x runs up the screen, texel y runs to the left.
  renderer.drawSprite(*gradient, {0.0f, 8.0f, -4.0f, 0.0f, 30.0f, 10.0f}, {});
  EXPECT_EQ(changedPixels(), 32);
  EXPECT_EQ(at(29, 10), (Color32{0, 0, 200, 255}));
  EXPECT_EQ(at(29, 17), (Color32{120, 0, 200, 255}));
  EXPECT_EQ(at(26, 10), (Color32{0, 40, 200, 255}));
  EXPECT_EQ(at(30, 10), grey32);
  EXPECT_EQ(at(25, 10), grey32);
}

TEST_F(SoftwareRendererTest, RotatedQuadCoversItsArea) {
  const float s = 20.0f * std::sqrt(0.5f);  // a 20 x 20 square turned 45 degrees
  renderer.drawSprite(*gradient, {s, s, -s, s, 32.0f, 4.0f}, {});
  EXPECT_NEAR(changedPixels(), 400, 20);
  EXPECT_NE(at(32, 24), grey32);  // centre
  EXPECT_EQ(at(20, 5), grey32);   // outside the diamond, inside its bounding box
}

struct BlendCase {
  const char* name;
  Color32 texel;
  Color tint;
  Color32 expected;  // over the grey (128) background
};

class SoftwareBlendTest : public SoftwareRendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(SoftwareBlendTest, TintMultipliesThenBlendsSourceOver) {
  const BlendCase& c = GetParam();
  const Sprite sprite = *Sprite::create(test::solidTexture(c.texel));
  renderer.drawSprite(sprite, {4.0f, 0.0f, 0.0f, 4.0f, 0.0f, 0.0f}, c.tint);
  EXPECT_EQ(at(1, 1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareBlendTest,
    ::testing::Values(BlendCase{"opaque", {10, 20, 30, 255}, {}, {10, 20, 30, 255}},
                      BlendCase{"transparentTexel", {255, 0, 0, 0}, {}, grey32},
                      BlendCase{"halfAlphaTexel", {255, 0, 0, 128}, {}, {192, 64, 64, 255}},
                      BlendCase{"tintColour", {200, 100, 255, 255}, {0.5f, 1.0f, 0.0f, 1.0f}, {100, 100, 0, 255}},
                      BlendCase{"tintAlpha", {0, 0, 0, 255}, {1.0f, 1.0f, 1.0f, 0.5f}, {64, 64, 64, 255}},
                      BlendCase{"tintAlphaZero", {0, 0, 0, 255}, {1.0f, 1.0f, 1.0f, 0.0f}, grey32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoftwareRendererTest, ClipLimitsDrawingUntilCleared) {
  renderer.setClip({8.0f, 8.0f, 4.0f, 2.0f});
  renderer.drawSprite(*gradient, {64.0f, 0.0f, 0.0f, 48.0f, 0.0f, 0.0f}, {});
  renderer.fillRect({0.0f, 0.0f, 64.0f, 48.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(changedPixels(), 8);
  EXPECT_EQ(at(8, 8), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(at(11, 9), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(at(7, 8), grey32);
  EXPECT_EQ(at(8, 10), grey32);

  renderer.clearClip();
  renderer.fillRect({0.0f, 0.0f, 64.0f, 48.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_EQ(at(0, 0), (Color32{0, 0, 255, 255}));
}

TEST_F(SoftwareRendererTest, ReadFrameKeepsRowZeroAtTheBottom) {
  renderer.fillRect({0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
  renderer.endFrame();
  const Texture frame = renderer.readFrame();
  ASSERT_EQ(frame.width(), 64);
  ASSERT_EQ(frame.height(), 48);
  EXPECT_EQ(frame.pixel(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(frame.pixel(0, 47), grey32);
}

TEST_F(SoftwareRendererTest, BadQuadsAndSpritesDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  renderer.drawSprite(*gradient, {0.0f, 0.0f, 0.0f, 4.0f, 10.0f, 10.0f}, {});     // zero width
  renderer.drawSprite(*gradient, {nan, 0.0f, 0.0f, 4.0f, 10.0f, 10.0f}, {});      // not a number
  renderer.drawSprite(*gradient, {inf, 0.0f, 0.0f, 4.0f, 10.0f, 10.0f}, {});      // infinite
  renderer.drawSprite(*gradient, {8.0f, 0.0f, 0.0f, 4.0f, 1.0e9f, -1.0e9f}, {});  // far off screen
  renderer.drawSprite(Sprite{}, {8.0f, 0.0f, 0.0f, 4.0f, 10.0f, 10.0f}, {});      // no texture
  Sprite outside = *gradient;
  outside.rect = {10, 10, 4, 4};
  renderer.drawSprite(outside, {8.0f, 0.0f, 0.0f, 4.0f, 10.0f, 10.0f}, {});  // rect off the texture
  renderer.fillRect({nan, 0.0f, 10.0f, 10.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(changedPixels(), 0);
}

TEST_F(SoftwareRendererTest, SpriteRectPartlyOffTheTextureDrawsTheOverlap) {
  Sprite sprite = *gradient;
  sprite.rect = {2, 0, 4, 2};  // columns 4 and 5 do not exist
  renderer.drawSprite(sprite, {4.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f}, {});
  EXPECT_EQ(changedPixels(), 8);
  EXPECT_EQ(at(0, 0), (Color32{80, 0, 200, 255}));
  EXPECT_EQ(at(3, 0), (Color32{120, 0, 200, 255}));
}

TEST_F(SoftwareRendererTest, ResizeChangesTheFrame) {
  renderer.resize(9, 21);
  renderer.beginFrame({0.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(renderer.width(), 9);
  EXPECT_EQ(renderer.height(), 21);
  renderer.drawSprite(*gradient, {100.0f, 0.0f, 0.0f, 100.0f, -50.0f, -50.0f}, {});
  EXPECT_EQ(renderer.pixels().pixel(8, 20).a, 255);
}

}  // namespace
}  // namespace zr

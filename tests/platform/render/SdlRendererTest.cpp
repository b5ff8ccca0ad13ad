/*
 * Draws frames through the SDL backend and reads them back, mostly to compare them with the same
 * frames drawn by the software backend, which serves as the reference. The fixture opens a small
 * window and builds the renderer on its handle. Most tests pass a drawing callback that runs
 * between beginFrame and endFrame on each backend, and read the pixels only after that. Clipping
 * and repeated texture upload are checked against fixed colours on the SDL frame instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/render/RenderFixtures.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/SoftwareRenderer.h"

namespace zr {
namespace {

// Runs on SDL's dummy video driver (software renderer); compares against the software backend.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = SdlWindow::open(log, 96, 64);
    // Skipping in SetUp keeps the test body from running, so no test meets the null renderer on a
    // machine without a driver.
    if (!window) GTEST_SKIP() << "no SDL video driver";
    renderer = SdlRenderer::create(window->handle(), log);
    ASSERT_NE(renderer, nullptr);
  }

  // Draws the same frame on both backends.
  template <class Draw>
  void drawBoth(Draw draw) {
    // The casts give both list elements one type, which a range-for over a braced list needs.
    for (RenderBackend* b : {static_cast<RenderBackend*>(renderer.get()), static_cast<RenderBackend*>(&reference)}) {
      b->beginFrame({0.5f, 0.5f, 0.5f, 1.0f});
      draw(*b);
      b->endFrame();
    }
  }

  // Pixels agree except within a pixel of a sprite edge, where rasterisers may round differently.
  void expectSameAwayFromEdges(const Texture& frame, const Texture& expected) {
    // The sizes must agree before the loops, which index the expected picture with coordinates
    // taken from the frame.
    ASSERT_EQ(frame.width(), expected.width());
    ASSERT_EQ(frame.height(), expected.height());
    int compared = 0, mismatched = 0;
    // Starting at 1 and stopping one short keeps the 3 x 3 neighbourhood read below inside the
    // texture.
    for (int y = 1; y + 1 < frame.height(); ++y)
      for (int x = 1; x + 1 < frame.width(); ++x) {
        // A pixel counts as interior when all nine expected pixels around it have one colour. Only
        // the reference decides this, so a stray pixel in the SDL frame is still compared and
        // reported.
        bool interior = true;
        for (int dy = -1; dy <= 1 && interior; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (!(expected.pixel(x + dx, y + dy) == expected.pixel(x, y))) interior = false;
        if (!interior) continue;
        ++compared;
        const Color32 a = frame.pixel(x, y), b = expected.pixel(x, y);
        // A channel may be off by 2 but not by 3; alpha is not compared.
        if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) ++mismatched;
      }
    // Keeps the test from passing on too few pixels: of 96 x 64 = 6144, more than 3072 must have
    // been compared, out of the 94 x 62 = 5828 that the loops visit.
    EXPECT_GT(compared, frame.width() * frame.height() / 2);
    EXPECT_EQ(mismatched, 0);
  }

  Log log;
  // Members are destroyed in reverse order, so the renderer goes before the window whose handle it
  // was made from, and the log outlives both.
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlRenderer> renderer;
  // Must have the window's size, or the size check in expectSameAwayFromEdges fails.
  SoftwareRenderer reference{96, 64};
  SpriteRef gradient = Sprite::create(test::gradientTexture(4, 2));
};

TEST_F(SdlRendererTest, OutputFollowsTheWindow) {
  // No size is passed to create, so these numbers can only come from the window opened in SetUp.
  EXPECT_EQ(renderer->width(), 96);
  EXPECT_EQ(renderer->height(), 64);
}

TEST_F(SdlRendererTest, MatchesTheSoftwareRendererForPlainMirroredTurnedAndTintedSprites) {
  // The first two numbers of a transform are the quad's x edge, the next two its y edge, the last
  // two its origin. A negative edge therefore runs back from the origin: the quad mirrored in x
  // starts at 44 and covers 28 to 44. The shapes do not overlap, so each can be judged alone.
  drawBoth([&](RenderBackend& b) {
    b.drawSprite(*gradient, {16.0f, 0.0f, 0.0f, 8.0f, 4.0f, 4.0f}, {});                          // plain
    b.drawSprite(*gradient, {-16.0f, 0.0f, 0.0f, 8.0f, 44.0f, 4.0f}, {});                        // mirrored in x
    b.drawSprite(*gradient, {16.0f, 0.0f, 0.0f, -8.0f, 52.0f, 20.0f}, {});                       // mirrored in y
    b.drawSprite(*gradient, {0.0f, 16.0f, -8.0f, 0.0f, 84.0f, 4.0f}, {});                        // turned 90 degrees
    b.drawSprite(*gradient, {-16.0f, 0.0f, 0.0f, -8.0f, 24.0f, 40.0f}, {});                      // turned 180 degrees
    b.drawSprite(*gradient, {16.0f, 0.0f, 0.0f, 8.0f, 30.0f, 44.0f}, {1.0f, 0.5f, 0.0f, 1.0f});  // tinted
    b.fillRect({60.0f, 40.0f, 20.0f, 10.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
  });
  expectSameAwayFromEdges(renderer->readFrame(), reference.readFrame());
}

// A sprite over part of a texture takes its rows counted from the bottom, plain and mirrored.
// Tiles stacked edge to edge at fractional positions, as the backdrop scrolls: on both backends
// every pixel column between them is covered by one tile or the other, never by the clear colour.
TEST_F(SdlRendererTest, TilesThatMeetAtAFractionalPositionLeaveNoSeam) {
  auto white = std::make_shared<Texture>(2, 2);
  // With plain white texels the tint alone sets the tile colour, which is far from the grey the
  // frame is cleared to.
  white->fill(0, 0, 2, 2, Color32{255, 255, 255, 255});
  const SpriteRef tile = Sprite::create(white);
  // Each offset moves the joints to another place within a pixel: the first lies at 13.7 for
  // offset 0, at about 14.0 for 0.3 and at 14.4 for 0.7.
  for (const float offset : {0.0f, 0.3f, 0.5f, 0.7f}) {
    SCOPED_TRACE(offset);
    drawBoth([&](RenderBackend& b) {
      for (int i = 0; i < 4; ++i)
        b.drawSprite(*tile, Affine2{96.0f, 0.0f, 0.0f, 13.7f, 0.0f, offset + 13.7f * static_cast<float>(i)},
                     {0.2f, 0.6f, 0.9f, 1.0f});
    });
    // Four tiles of 13.7 reach at least 54.8, and the stack starts at 0.7 at the latest, so rows 2
    // to 51 are inside it for each offset. A pixel left uncovered would show the 0.5 clear colour,
    // read back as 128.
    for (const Texture& frame : {renderer->readFrame(), reference.readFrame()})
      for (int y = 2; y < 52; ++y) EXPECT_NE(frame.pixel(48, y), (Color32{128, 128, 128, 255})) << "row " << y;
    expectSameAwayFromEdges(renderer->readFrame(), reference.readFrame());
  }
}

TEST_F(SdlRendererTest, PartOfATextureShowsTheSameRowsAsOnTheSoftwareRenderer) {
  Sprite upperRight = *Sprite::create(test::gradientTexture(4, 4));
  // Columns 1 to 3 of rows 2 and 3. Counting rows from the top of this four-row texture would show
  // rows 0 and 1 instead.
  upperRight.rect = {1, 2, 3, 2};
  drawBoth([&](RenderBackend& b) {
    b.drawSprite(upperRight, {24.0f, 0.0f, 0.0f, 16.0f, 4.0f, 4.0f}, {});
    b.drawSprite(upperRight, {24.0f, 0.0f, 0.0f, -16.0f, 40.0f, 40.0f}, {});
  });
  expectSameAwayFromEdges(renderer->readFrame(), reference.readFrame());
}

TEST_F(SdlRendererTest, ClipRestrictsDrawing) {
  drawBoth([&](RenderBackend& b) {
    // The clip spans x 10 to 40 and y 10 to 30, so (39, 29) is the last pixel inside, while (40,
    // 29) and (10, 30) are the first ones outside.
    b.setClip({10.0f, 10.0f, 30.0f, 20.0f});
    b.fillRect({0.0f, 0.0f, 96.0f, 64.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    // The green rectangle lies wholly outside the clip, so it shows up only if the clip has been
    // lifted.
    b.clearClip();
    b.fillRect({60.0f, 0.0f, 10.0f, 10.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
  });
  const Texture frame = renderer->readFrame();
  EXPECT_EQ(frame.pixel(10, 10), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(frame.pixel(39, 29), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(frame.pixel(40, 29).r, 128);
  EXPECT_EQ(frame.pixel(10, 30).r, 128);
  EXPECT_EQ(frame.pixel(65, 5), (Color32{0, 255, 0, 255}));
}

TEST_F(SdlRendererTest, ChangedTexturesAreUploadedAgain) {
  auto texture = test::solidTexture({255, 0, 0, 255});
  const SpriteRef sprite = Sprite::create(texture);
  auto drawFrame = [&] {
    renderer->beginFrame({0.0f, 0.0f, 0.0f, 1.0f});
    // The sprite fills the whole window, so the centre pixel read below shows the texture as the
    // renderer currently holds it.
    renderer->drawSprite(*sprite, {96.0f, 0.0f, 0.0f, 64.0f, 0.0f, 0.0f}, {});
    renderer->endFrame();
    return renderer->readFrame().pixel(48, 32);
  };
  EXPECT_EQ(drawFrame(), (Color32{255, 0, 0, 255}));
  texture->fill(0, 0, 2, 2, {0, 0, 255, 255});
  EXPECT_EQ(drawFrame(), (Color32{255, 0, 0, 255}));  // not published yet
  texture->apply();
  EXPECT_EQ(drawFrame(), (Color32{0, 0, 255, 255}));
  // One texture drawn three times with changed contents still takes a single cache entry.
  EXPECT_EQ(renderer->cachedTextureCount(), 1);
}

}  // namespace
}  // namespace zr

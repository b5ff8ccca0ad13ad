/*
 * Compares generated panels with hand-drawn letter maps, then checks rules that hold across other
 * sizes, and last the step from texture to sprite. With thickness b the outline is made of b × b
 * squares: an L of three is cut from a corner, the frame steps around it, and shade in the
 * secondary colour lines the bottom and climbs one step at the sides. This needs 4b pixels in both
 * directions, and several tests sit at or below that limit.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelUtil.h"
#include "pixelui/SpriteUtil.h"

namespace zr {
namespace {

// The three colours differ from each other, so a letter in the map identifies exactly one role.
const PixelPanelOptions markers{Color::fromBytes(200, 0, 0), Color::fromBytes(0, 200, 0), Color::fromBytes(0, 0, 200)};

// One letter per pixel, top row first: T transparent, F frame, P primary, S secondary.
std::vector<std::string> letterMap(const Texture& texture, const PixelPanelOptions& options = markers) {
  std::vector<std::string> rows;
  // Row 0 is the bottom of the texture, so counting down makes the strings look like the drawn
  // panel.
  for (int y = texture.height() - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < texture.width(); ++x) {
      const Color32 p = texture.pixel(x, y);
      // The first match wins: if options share a colour, the earlier letter is reported. An
      // unexpected colour becomes '?' and fails the comparison with a map.
      if (p == Color32::from(ColorUtil::transparent))
        row += 'T';
      else if (p == Color32::from(options.borderColor))
        row += 'F';
      else if (p == Color32::from(options.primaryColor))
        row += 'P';
      else if (p == Color32::from(options.secondaryColor))
        row += 'S';
      else
        row += '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(PixelPanelUtil, EightByEightWithThicknessOne) {
  const auto texture = PixelPanelUtil::generatePixelPanelTexture(markers, 8, 8, 1);
  // With b = 1 the main band is y = 2 to 5. Shade fills the row at y = 1 between the frame squares
  // and climbs to y = 2 in the columns next to the frame, while the rows above stay primary.
  const std::vector<std::string> expected{
      "TTFFFFTT",  // y = 7
      "TFPPPPFT",  //
      "FPPPPPPF",  //
      "FPPPPPPF",  //
      "FPPPPPPF",  //
      "FSPPPPSF",  //
      "TFSSSSFT",  //
      "TTFFFFTT",  // y = 0
  };
  EXPECT_EQ(letterMap(*texture), expected);
}

TEST(PixelPanelUtil, TwelveByTenWithThicknessTwoHasATwoRowMainBand) {
  const auto texture = PixelPanelUtil::generatePixelPanelTexture(markers, 12, 10, 2);
  // The main band runs from 2b = 4 up to H - 2b = 6, so it has two rows. That equals the height of
  // the shade step, which therefore fills its columns there completely.
  const std::vector<std::string> expected{
      "TTTTFFFFTTTT",  // y = 9
      "TTTTFFFFTTTT",  //
      "TTFFPPPPFFTT",  //
      "TTFFPPPPFFTT",  //
      "FFSSPPPPSSFF",  // main band: columns B and D all shade
      "FFSSPPPPSSFF",  //
      "TTFFSSSSFFTT",  //
      "TTFFSSSSFFTT",  //
      "TTTTFFFFTTTT",  //
      "TTTTFFFFTTTT",  // y = 0
  };
  EXPECT_EQ(letterMap(*texture), expected);
}

TEST(PixelPanelUtil, LowPanelsKeepTheFrameStepsOfTheirTopCorners) {
  // 4b <= H < 5b: the main band is lower than b, and the shade steps stop at its top.
  const auto texture = PixelPanelUtil::generatePixelPanelTexture(markers, 12, 9, 2);
  // Here the band is only y = 4, because H - 2b = 5. A full shade step would also cover y = 5,
  // where the top corner's frame squares begin, so it has to end one row early.
  const std::vector<std::string> expected{
      "TTTTFFFFTTTT",  // y = 8
      "TTTTFFFFTTTT",  //
      "TTFFPPPPFFTT",  // top corner steps stay frame colour
      "TTFFPPPPFFTT",  //
      "FFSSPPPPSSFF",  // the one-row main band
      "TTFFSSSSFFTT",  //
      "TTFFSSSSFFTT",  //
      "TTTTFFFFTTTT",  //
      "TTTTFFFFTTTT",  // y = 0
  };
  EXPECT_EQ(letterMap(*texture), expected);
}

TEST(PixelPanelUtil, LowPanelSizesOfTheGameKeepFrameCorners) {
  // Rows H - 2b .. H - b of columns B and D are the top corner steps; 4b <= H < 5b in each case,
  // the first being an 80-pixel button on a 1920-pixel screen.
  struct Size {
    int width, height, thickness;
  };
  // The limits 4b and 5b are 76 and 95 for the first size, 40 and 50 for the second, 16 and 20 for
  // the last two. The second and third sit exactly on 4b, which leaves the main band without rows,
  // so the shade loop below runs zero times for them.
  for (const Size s : {Size{160, 80, 19}, Size{300, 40, 10}, Size{40, 16, 4}, Size{40, 19, 4}}) {
    const auto texture = PixelPanelUtil::generatePixelPanelTexture(markers, s.width, s.height, s.thickness);
    const int b = s.thickness;
    // The four x values are the first and last columns of the left and right corner steps, enough
    // to catch a step that is shifted or too narrow.
    for (int y = s.height - 2 * b; y < s.height - b; ++y)
      for (const int x : {b, 2 * b - 1, s.width - 2 * b, s.width - b - 1})
        EXPECT_EQ(texture->pixel(x, y), Color32::from(markers.borderColor))
            << s.width << " x " << s.height << " b " << b << " at " << x << ", " << y;
    // The shade climbs onto every row of the main band there is.
    for (int y = 2 * b; y < s.height - 2 * b; ++y)
      EXPECT_EQ(texture->pixel(b, y), Color32::from(markers.secondaryColor)) << s.height << " at y " << y;
  }
}

TEST(PixelPanelUtil, ZeroThicknessIsPrimaryThroughout) {
  const auto texture = PixelPanelUtil::generatePixelPanelTexture(markers, 5, 3, 0);
  EXPECT_EQ(letterMap(*texture), (std::vector<std::string>{"PPPPP", "PPPPP", "PPPPP"}));
}

TEST(PixelPanelUtil, TextureIsPointFilteredAndUploadedOnce) {
  const auto texture = PixelPanelUtil::generatePixelPanelTexture(markers, 40, 30, 3);
  EXPECT_EQ(texture->width(), 40);
  EXPECT_EQ(texture->height(), 30);
  EXPECT_EQ(texture->filterMode(), FilterMode::Point);
  // The absolute version number does not matter: one more than a fresh texture's means that the
  // pixels were uploaded in a single go, not row by row.
  EXPECT_EQ(texture->version(), Texture(1, 1).version() + 1);
}

struct CornerCase {
  PixelPanelOptions options;
  int width;
  int height;
  int thickness;
};

class PixelPanelCorners : public testing::TestWithParam<CornerCase> {};

TEST_P(PixelPanelCorners, CutSquaresAreFullyTransparent) {
  const CornerCase& c = GetParam();
  // The squares below are computed from c.thickness, so a case must leave room for 4b in both
  // directions. Otherwise a thinner frame would be drawn and the positions would not match.
  const auto texture = PixelPanelUtil::generatePixelPanelTexture(c.options, c.width, c.height, c.thickness);
  const int w = c.width, h = c.height, b = c.thickness;
  // The L of three b × b squares in each corner.
  const std::vector<std::pair<int, int>> cutOrigins{
      {0, 0},         {b, 0},     {0, b},     {0, h - b},         {0, h - 2 * b}, {b, h - b},
      {w - 2 * b, 0}, {w - b, 0}, {w - b, b}, {w - 2 * b, h - b}, {w - b, h - b}, {w - b, h - 2 * b}};
  for (const auto& [ox, oy] : cutOrigins)
    for (int y = oy; y < oy + b; ++y)
      for (int x = ox; x < ox + b; ++x) EXPECT_EQ(texture->pixel(x, y), Color32{}) << "at " << x << ", " << y;
}

// Black differs from the expected Color32{} in its alpha alone, so this case fails if a cut pixel
// is painted with the panel's own colour.
const PixelPanelOptions opaqueBlack{Color{0.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 0.0f, 0.0f, 1.0f},
                                    Color{0.0f, 0.0f, 0.0f, 1.0f}};

// The 64 x 20 case with b = 5 sits exactly on the limit of 4b, and 19 x 33 covers sizes that are
// no multiple of b.
INSTANTIATE_TEST_SUITE_P(AnyOptions, PixelPanelCorners,
                         testing::Values(CornerCase{markers, 8, 8, 1}, CornerCase{ColorUtil::canBuyChapter, 12, 10, 2},
                                         CornerCase{ColorUtil::settingPanelsBackground, 1080, 240, 10},
                                         CornerCase{opaqueBlack, 64, 20, 5},
                                         CornerCase{ColorUtil::unlockedUse, 19, 33, 4}));

TEST(PixelPanelUtil, TooSmallForTheThicknessDrawsTheThickestFrameThatFits) {
  // 4b must fit in both directions: 6 wide allows b = 1 only.
  const auto clipped = PixelPanelUtil::generatePixelPanelTexture(markers, 6, 20, 3);
  const auto fitting = PixelPanelUtil::generatePixelPanelTexture(markers, 6, 20, 1);
  EXPECT_EQ(clipped->pixels(), fitting->pixels());

  // 3 / 4 = 0, so no frame fits and the panel is drawn as with thickness 0, in the primary colour
  // throughout.
  const auto flat = PixelPanelUtil::generatePixelPanelTexture(markers, 30, 3, 2);
  EXPECT_EQ(flat->pixels(), PixelPanelUtil::generatePixelPanelTexture(markers, 30, 3, 0)->pixels());
}

TEST(PixelPanelUtil, EmptySizeGivesAnEmptyTexture) {
  // Zero is a valid size even with a positive thickness; only negative values throw.
  const auto texture = PixelPanelUtil::generatePixelPanelTexture(markers, 0, 0, 2);
  EXPECT_EQ(texture->width(), 0);
  EXPECT_TRUE(texture->pixels().empty());
}

TEST(PixelPanelUtil, NegativeArgumentsAreRejected) {
  EXPECT_THROW(PixelPanelUtil::generatePixelPanelTexture(markers, -1, 10, 1), std::invalid_argument);
  EXPECT_THROW(PixelPanelUtil::generatePixelPanelTexture(markers, 10, -1, 1), std::invalid_argument);
  EXPECT_THROW(PixelPanelUtil::generatePixelPanelTexture(markers, 10, 10, -1), std::invalid_argument);
}

TEST(SpriteUtil, AbsentTextureGivesNoSprite) { EXPECT_EQ(SpriteUtil::texture2DToSprite(nullptr), nullptr); }

TEST(SpriteUtil, SpriteCoversTheWholeTextureAroundItsCentre) {
  const auto texture = PixelPanelUtil::generatePixelPanelTexture(markers, 30, 12, 2);
  // The sprite shares the texture instead of copying it, as the pointer comparison below shows.
  const SpriteRef sprite = SpriteUtil::texture2DToSprite(texture);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture, texture);
  EXPECT_EQ(sprite->rect, (RectInt{0, 0, 30, 12}));
  EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
}

}  // namespace
}  // namespace zr

/*
 * Renders panels in a simulated scene and checks when a PixelPanelGenerator replaces its image's
 * sprite, what it draws and how thick the frame becomes. The fixture builds a canvas and a panel
 * with known colours, then advances time by hand through the harness, because drawing happens at
 * the end of a frame and not in the call that asks for it. A recolour takes two frames, one to
 * measure and one to render. Expected pixels come from PixelPanelUtil, so the subject here is
 * timing and parameters, not the drawing itself.
 */
#include <gtest/gtest.h>

#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelGenerator.h"
#include "pixelui/PixelPanelUtil.h"
#include "pixelui/SceneHarness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zr {
namespace {

const Color red = Color::fromBytes(200, 0, 0);
const Color green = Color::fromBytes(0, 200, 0);
const Color blue = Color::fromBytes(0, 0, 200);

// The frame thickness of a drawn panel: the bottom row starts with two transparent squares.
int thicknessOf(const Texture& texture) {
  int x = 0;
  while (x < texture.width() && texture.pixel(x, 0).a == 0) ++x;
  // Halving turns the two squares back into one: a frame 10 thick leaves 20 transparent pixels,
  // and 20 / 2 = 10.
  return x / 2;
}

class PixelPanelGeneratorTest : public testing::Test {
 protected:
  PixelPanelGenerator& addPanel(Vec2 size, bool renderOnStart = true) {
    GameObject& object = harness.scene().createObject("panel", canvasObject);
    RectTransform::require(object).setSizeDelta(size);
    image = &object.addComponent<Image>();
    auto& panel = object.addComponent<PixelPanelGenerator>();
    // Setting the fields after addComponent is early enough, because the panel reads them only
    // once a frame starts it.
    panel.primaryColor = red;
    panel.secondaryColor = green;
    panel.borderColor = blue;
    panel.renderOnStart = renderOnStart;
    return panel;
  }

  // Runs frames and counts how often the image got a new sprite, i.e. how many renders happened.
  int spriteChangesOver(int frames) {
    // Sprites are compared by reference after each frame, so two renders within one frame would
    // count once. A sprite present before the call does not count.
    int changes = 0;
    SpriteRef last = image->sprite();
    for (int i = 0; i < frames; ++i) {
      harness.frame();
      if (image->sprite() != last) ++changes;
      last = image->sprite();
    }
    return changes;
  }

  test::SceneHarness harness{1080, 1920};
  // The initialiser uses harness, so harness must stay declared above this member.
  GameObject* canvasObject = [this] {
    GameObject& o = harness.scene().createObject("canvas");
    o.addComponent<Canvas>();
    return &o;
  }();
  Image* image = nullptr;
};

TEST_F(PixelPanelGeneratorTest, StartDrawsItsOwnColoursAtTheEndOfTheFirstFrame) {
  auto& panel = addPanel({200.0f, 80.0f});
  harness.frame();
  ASSERT_NE(image->sprite(), nullptr);
  const Texture& drawn = *image->sprite()->texture;
  // Thickness 19 is what a ratio of 0.01 gives on the 1920-pixel screen (19.2). Four times 19 is
  // 76, which still fits the height of 80, so the frame is not reduced.
  const auto expected = PixelPanelUtil::generatePixelPanelTexture({red, green, blue}, 200, 80, 19);
  EXPECT_EQ(drawn.pixels(), expected->pixels());
  EXPECT_EQ(image->color(), ColorUtil::white);
  EXPECT_EQ(image->sprite()->pixelsPerUnit, 100.0f);
  EXPECT_EQ(panel.image, image);
}

TEST_F(PixelPanelGeneratorTest, MeasuredSizeIsTruncatedToWholePixels) {
  // Rounding to nearest would give 200 and 81, so these sizes tell truncation from rounding.
  auto& panel = addPanel({199.9f, 80.6f});
  harness.frame();
  EXPECT_EQ(panel.objectWidth, 199);
  EXPECT_EQ(panel.objectHeight, 80);
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->texture->width(), 199);
  EXPECT_EQ(image->sprite()->texture->height(), 80);
}

TEST_F(PixelPanelGeneratorTest, RenderOnStartOffKeepsThePreviousImage) {
  addPanel({200.0f, 80.0f}, false);
  const SpriteRef previous = Sprite::create(std::make_shared<Texture>(4, 4));
  image->setSprite(previous);
  const Color tint{0.5f, 0.5f, 0.5f, 1.0f};
  image->setColor(tint);
  harness.frames(5);
  EXPECT_EQ(image->sprite(), previous);
  EXPECT_EQ(image->color(), tint);
}

TEST_F(PixelPanelGeneratorTest, RecolourRendersOnceAtTheEndOfTheFollowingFrame) {
  auto& panel = addPanel({120.0f, 60.0f}, false);
  // This frame starts the panel without a render, so the sprite stays null until the recolour
  // delivers one.
  harness.frame();
  panel.updateColorsAsync(ColorUtil::canBuyChapter, 0.005f);
  harness.frame();  // measures at this frame's end
  EXPECT_EQ(image->sprite(), nullptr);
  harness.frame();  // renders at the end of the following one
  ASSERT_NE(image->sprite(), nullptr);
  // 1920 * 0.005 = 9.6, which rounds to thickness 10.
  EXPECT_EQ(image->sprite()->texture->pixels(),
            PixelPanelUtil::generatePixelPanelTexture(ColorUtil::canBuyChapter, 120, 60, 10)->pixels());
  EXPECT_EQ(spriteChangesOver(100), 0) << "idle frames must not render";
}

TEST_F(PixelPanelGeneratorTest, EachRecolourRendersOnceAndTheLastOneWins) {
  auto& panel = addPanel({120.0f, 60.0f});
  harness.frame();
  panel.updateColorsAsync(ColorUtil::offButton, 0.005f);
  harness.frame();
  panel.updateColorsAsync(ColorUtil::onButton, 0.005f);
  // The first recolour has only been measured so far. It renders in the first of these frames and
  // the second recolour in the next, which makes 2; dropping the pending one would make 1.
  EXPECT_EQ(spriteChangesOver(100), 2);
  EXPECT_EQ(image->sprite()->texture->pixel(60, 30), Color32::from(ColorUtil::onButton.primaryColor));
}

TEST_F(PixelPanelGeneratorTest, RecoloursLeaveTheConfiguredFieldsAlone) {
  auto& panel = addPanel({120.0f, 60.0f});
  // 0.02 differs from both ratios requested below, so an overwrite by either recolour would show.
  panel.borderRatio = 0.02f;
  harness.frame();
  panel.updateColorsAsync(ColorUtil::settingPanelsBackground, 0.005f);
  panel.updateColorsAsync(ColorUtil::unlockedUse, 0.01f);
  harness.frames(3);
  EXPECT_EQ(panel.primaryColor, red);
  EXPECT_EQ(panel.secondaryColor, green);
  EXPECT_EQ(panel.borderColor, blue);
  EXPECT_EQ(panel.borderRatio, 0.02f);
}

TEST_F(PixelPanelGeneratorTest, MeasuresAgainOnEveryRecolour) {
  auto& panel = addPanel({120.0f, 60.0f});
  harness.frame();
  // The resize comes after the first render, so a size remembered from the start would still give
  // 120 x 60.
  RectTransform::require(panel.gameObject()).setSizeDelta({90.0f, 50.0f});
  panel.updateColorsAsync(ColorUtil::offButton, 0.005f);
  harness.frames(2);
  EXPECT_EQ(image->sprite()->texture->width(), 90);
  EXPECT_EQ(image->sprite()->texture->height(), 50);
}

TEST_F(PixelPanelGeneratorTest, MissingImageIsReportedAndNothingIsDrawn) {
  GameObject& object = harness.scene().createObject("bare", canvasObject);
  RectTransform::require(object).setSizeDelta({100.0f, 40.0f});
  object.addComponent<PixelPanelGenerator>();
  harness.frame();
  EXPECT_TRUE(harness.logLines().containsPrefix(LogLevel::Warning, "PixelPanelGenerator on bare needs an image"));
}

struct ThicknessCase {
  int screenHeight;
  float ratio;
  int thickness;
};

class PanelThickness : public testing::TestWithParam<ThicknessCase> {};

TEST_P(PanelThickness, IsScreenHeightTimesRatioRoundedHalfToEven) {
  const ThicknessCase& c = GetParam();
  // The screen height varies by case and is chosen when the harness is built, so the fixture's
  // fixed 1920 cannot serve here.
  test::SceneHarness harness(1080, c.screenHeight);
  GameObject& canvas = harness.scene().createObject("canvas");
  canvas.addComponent<Canvas>();
  GameObject& object = harness.scene().createObject("panel", &canvas);
  // Large enough for the thickest case (4 * 19 = 76), so the size never limits the thickness being
  // measured.
  RectTransform::require(object).setSizeDelta({300.0f, 200.0f});
  auto& image = object.addComponent<Image>();
  auto& panel = object.addComponent<PixelPanelGenerator>();
  panel.renderOnStart = false;
  panel.updateColorsAsync(ColorUtil::canBuyChapter, c.ratio);
  harness.frames(2);
  ASSERT_NE(image.sprite(), nullptr);
  EXPECT_EQ(thicknessOf(*image.sprite()->texture), c.thickness);
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelThickness,
                         testing::Values(ThicknessCase{1920, 0.01f, 19},   // 19.2
                                         ThicknessCase{1920, 0.005f, 10},  // 9.6
                                         ThicknessCase{2500, 0.005f, 12},  // 12.5 to the even neighbour
                                         ThicknessCase{2300, 0.005f, 12},  // 11.5 to the even neighbour
                                         ThicknessCase{1000, 0.005f, 5}));

}  // namespace
}  // namespace zr

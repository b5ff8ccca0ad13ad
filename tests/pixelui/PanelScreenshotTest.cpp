/*
 * Renders a panel for each preset in software and compares the frame with the generated textures
 * pixel by pixel. PixelPanelGenerator fills the small images during a harness frame, the large
 * images then borrow those sprites, and the renderer draws both into one buffer. The picture is
 * also saved as a PNG in the test's temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelGenerator.h"
#include "pixelui/SceneHarness.h"
#include "platform/assets/PngIo.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zr {
namespace {

constexpr int screenWidth = 640;
// 1024 × 0.005 is 5.12. The height also has to hold seven slots of 136 pixels starting at 8, the
// last panel ending at 952.
constexpr int screenHeight = 1024;  // a ratio of 0.005 gives a 5-pixel frame
constexpr int panelWidth = 60;
constexpr int panelHeight = 32;
constexpr int scale = 4;

// With anchors and pivot at zero, the rectangle's x and y are the distance from the canvas corner
// to the panel's corner, in the same coordinates the pixel comparison uses.
Image& placeImage(Scene& scene, GameObject& canvas, Rect rect) {
  GameObject& object = scene.createObject("panel", &canvas);
  RectTransform& element = RectTransform::require(object);
  element.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  element.setPivot({0.0f, 0.0f});
  element.setAnchoredPosition({rect.x, rect.y});
  element.setSizeDelta({rect.width, rect.height});
  return object.addComponent<Image>();
}

// One panel per preset drawn by the component at 1:1 on the left, and the same sprites shown
// four times larger on the right; the frame must reproduce every texture pixel exactly.
TEST(PanelScreenshot, PresetPanelsStayCrispAtOneToOneAndScaledFourTimes) {
  test::SceneHarness harness(screenWidth, screenHeight);
  Scene& scene = harness.scene();
  GameObject& canvas = scene.createObject("canvas");
  canvas.addComponent<Canvas>();

  const PixelPanelOptions* presets[] = {&ColorUtil::unlockedUse,
                                        &ColorUtil::unlockedUsing,
                                        &ColorUtil::offButton,
                                        &ColorUtil::onButton,
                                        &ColorUtil::canBuyChapter,
                                        &ColorUtil::canNotBuyChapter,
                                        &ColorUtil::settingPanelsBackground};
  std::vector<Image*> small;
  std::vector<Image*> large;
  std::vector<Rect> smallRects;
  std::vector<Rect> largeRects;
  float y = 8.0f;
  for (const PixelPanelOptions* preset : presets) {
    // The small panel spans x 8 to 68 and the large one 100 to 340, so they never overlap.
    const Rect smallRect{8.0f, y + 40.0f, panelWidth, panelHeight};
    const Rect largeRect{100.0f, y, panelWidth * scale, panelHeight * scale};
    Image& image = placeImage(scene, canvas, smallRect);
    auto& panel = image.gameObject().addComponent<PixelPanelGenerator>();
    panel.primaryColor = preset->primaryColor;
    panel.secondaryColor = preset->secondaryColor;
    panel.borderColor = preset->borderColor;
    panel.borderRatio = 0.005f;
    small.push_back(&image);
    smallRects.push_back(smallRect);
    large.push_back(&placeImage(scene, canvas, largeRect));
    largeRects.push_back(largeRect);
    y += panelHeight * scale + 8.0f;
  }
  // The sprites are made during this frame, so they can be handed to the large images only
  // afterwards.
  harness.frame();
  for (std::size_t i = 0; i < small.size(); ++i) {
    ASSERT_NE(small[i]->sprite(), nullptr);
    large[i]->setSprite(small[i]->sprite());
    // A white tint leaves the sprite's colours as they are.
    large[i]->setColor(ColorUtil::white);
  }

  SoftwareRenderer backend(screenWidth, screenHeight);
  SceneRenderer renderer;
  renderer.render(scene, backend);
  const Texture& frame = backend.pixels();
  const auto path = std::filesystem::path(testing::TempDir()) / "pixel_panels.png";
  // Saved before the comparison, so the picture is there to look at when a pixel differs.
  EXPECT_TRUE(savePng(frame, path)) << path;

  // The panels start at 8 on both axes, so this corner shows the bare background.
  const Color32 background = frame.pixel(0, 0);
  for (std::size_t i = 0; i < small.size(); ++i) {
    const Texture& texture = *small[i]->sprite()->texture;
    ASSERT_EQ(texture.width(), panelWidth);
    for (int s : {1, scale}) {
      const Rect& r = s == 1 ? smallRects[i] : largeRects[i];
      for (int py = 0; py < panelHeight * s; ++py)
        for (int px = 0; px < panelWidth * s; ++px) {
          // Integer division maps each s × s block to one texture pixel: at scale 4, columns 0 to
          // 3 read column 0 and 4 to 7 read column 1. Blending between neighbours would break the
          // match.
          const Color32 source = texture.pixel(px / s, py / s);
          const Color32 shown = frame.pixel(static_cast<int>(r.x) + px, static_cast<int>(r.y) + py);
          // Fully transparent texture pixels must let the background through. ASSERT stops at the
          // first mismatch instead of reporting thousands.
          ASSERT_EQ(shown, source.a == 0 ? background : source)
              << "panel " << i << " at scale " << s << ", pixel " << px << ", " << py;
        }
    }
  }
}

}  // namespace
}  // namespace zr

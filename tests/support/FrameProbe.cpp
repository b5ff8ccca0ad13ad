/*
 * Compares a rendered frame with what scene objects should have drawn on it. showsImage() works
 * out the expected colour at four points from the sprite's texture and tint, and showsText()
 * counts the pixels in the label's colour; both take the object's place from its RectTransform, so
 * the layout must still be the one the frame was drawn with. Failures come back as assertion
 * results that name the object and the colours.
 */
#include "support/FrameProbe.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zr {

namespace {

std::string describe(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// Clamps to the frame, so a point on or past an edge reads the nearest pixel; size must be at
// least 1.
int toPixel(float v, int size) { return std::clamp(static_cast<int>(std::floor(v)), 0, size - 1); }

}  // namespace

Color32 FrameProbe::at(float x, float y) const {
  return frame.pixel(toPixel(x, frame.width()), toPixel(y, frame.height()));
}

int FrameProbe::inkInside(const Rect& r, Color32 ink) const {
  int count = 0;
  // Both ends are inclusive, hence the - 1: x 10 with width 5 covers pixels 10 to 14.
  const int x0 = toPixel(r.x, frame.width()), x1 = toPixel(r.x + r.width - 1.0f, frame.width());
  const int y0 = toPixel(r.y, frame.height()), y1 = toPixel(r.y + r.height - 1.0f, frame.height());
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (frame.pixel(x, y) == ink) ++count;
  return count;
}

::testing::AssertionResult FrameProbe::showsImage(GameObject& object) const {
  const Image* image = object.getComponent<Image>();
  if (!image || !image->sprite() || !image->sprite()->texture)
    return ::testing::AssertionFailure() << object.name() << " has no image with a picture";
  const Texture& picture = *image->sprite()->texture;
  const Rect r = image->drawnRect(object.getComponent<RectTransform>()->rect());
  const Color tint = image->color();
  // Half a pixel in from each edge, so that the probe lands on the frame drawn along it.
  const struct { float u, v; } points[] = {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.5f}, {1.0f, 0.5f}};
  for (const auto& p : points) {
    // For a width of 100 the probes fall at 0.5, 50 and 99.5. The clamp needs a rectangle at least
    // one pixel wide and high, or its bounds would cross.
    const float x = r.x + std::clamp(p.u * r.width, 0.5f, r.width - 0.5f);
    const float y = r.y + std::clamp(p.v * r.height, 0.5f, r.height - 0.5f);
    // Scales the offset in the rectangle to the texture: 99.5 of 100 pixels on a picture 20 wide
    // is 19.9, pixel 19.
    const Color32 source =
        picture.pixel(toPixel((x - r.x) / r.width * static_cast<float>(picture.width()), picture.width()),
                      toPixel((y - r.y) / r.height * static_cast<float>(picture.height()), picture.height()));
    if (source.a != 255) continue;  // a see-through pixel shows what lies behind
    const Color32 expected =
        Color32::from({static_cast<float>(source.r) / 255.0f * tint.r, static_cast<float>(source.g) / 255.0f * tint.g,
                       static_cast<float>(source.b) / 255.0f * tint.b, 1.0f});
    const Color32 shown = at(x, y);
    // One step per channel is allowed for rounding between float colours and bytes.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    if (!near(shown.r, expected.r) || !near(shown.g, expected.g) || !near(shown.b, expected.b))
      return ::testing::AssertionFailure() << object.name() << " at (" << x << ", " << y << ") shows "
                                           << describe(shown) << ", its picture " << describe(expected);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult FrameProbe::showsText(GameObject& object, int minPixels) const {
  const Text* text = object.getComponent<Text>();
  if (!text) return ::testing::AssertionFailure() << object.name() << " has no label";
  const Color c = text->color();
  // Alpha is set to 1 because the match is exact and is made against the finished frame; pixels
  // blended with the background do not count.
  const Color32 ink = Color32::from({c.r, c.g, c.b, 1.0f});
  const int count = inkInside(object.getComponent<RectTransform>()->rect(), ink);
  if (count < minPixels)
    return ::testing::AssertionFailure() << object.name() << " \"" << text->text() << "\" shows " << count
                                         << " pixels of its colour " << describe(ink) << ", fewer than " << minPixels;
  return ::testing::AssertionSuccess();
}

}  // namespace zr

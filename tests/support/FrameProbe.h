#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace zr {

class GameObject;

/// Checks on a rendered frame at the places that matter: the edges and middle of a panel, the
/// ink of a label. Coordinates are screen pixels from the bottom left, as RectTransform gives them.
class FrameProbe {
 public:
  explicit FrameProbe(const Texture& frame) : frame(frame) {}

  /// The frame's pixel under a point.
  Color32 at(float x, float y) const;
  /// Pixels of exactly ink inside r.
  int inkInside(const Rect& r, Color32 ink) const;
  /// The object's image is on screen as its sprite: the middles of its four edges
  /// show the sprite's opaque pixels there, tinted by the image's colour.
  ::testing::AssertionResult showsImage(GameObject& object) const;
  /// The object's label is on screen: at least minPixels pixels of its colour inside its rect.
  ::testing::AssertionResult showsText(GameObject& object, int minPixels = 12) const;

 private:
  const Texture& frame;
};

}  // namespace zr

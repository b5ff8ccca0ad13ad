#pragma once

#include <vector>

#include "platform/render/RenderBackend.h"

namespace zr {

/// Headless backend: draws into an RGBA8 frame in memory (row 0 at the bottom) with nearest
/// sampling, tint multiply and source-over blending. Pixels are covered when their centre lies
/// inside the drawn quad or rectangle.
class SoftwareRenderer final : public RenderBackend {
 public:
  SoftwareRenderer(int width, int height);

  int width() const override { return frame.width(); }
  int height() const override { return frame.height(); }
  /// Changes the frame size; the contents are cleared.
  void resize(int width, int height);

  void beginFrame(Color clear) override;
  void drawSprite(const Sprite& sprite, const Affine2& quad, Color tint) override;
  void fillRect(const Rect& rect, Color colour) override;
  void setClip(const Rect& rect) override;
  void clearClip() override;
  void endFrame() override {}
  Texture readFrame() const override { return frame; }

  /// The frame being drawn, for callers that read it without a copy.
  const Texture& pixels() const { return frame; }

 private:
  struct Bounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };

  Bounds pixelBounds(float xMin, float yMin, float xMax, float yMax) const;
  void drawAxisAligned(const Texture& texture, const RectInt& src, const Affine2& quad, Color32 tint);
  void drawUnscaled(const Texture& texture, const RectInt& src, const Affine2& quad, const Bounds& bounds,
                    Color32 tint);
  void drawTransformed(const Texture& texture, const RectInt& src, const Affine2& quad, Color32 tint);

  Texture frame;
  Bounds clip{};
  struct ColumnRun {
    int texel = 0;   // texture column
    int start = 0;   // first screen column
    int length = 0;  // screen columns showing that texel
  };
  std::vector<ColumnRun> columnRuns;  // reused between sprites
};

}  // namespace zr

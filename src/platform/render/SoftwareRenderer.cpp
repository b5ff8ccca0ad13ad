/*
 * Rasterises sprites and filled rectangles on the CPU into a frame texture in memory. pixelBounds
 * decides which pixels a shape covers and cuts them to the current clip, so the drawing loops
 * index the frame without further checks. That relies on the clip fitting the frame, which is why
 * replacing the frame resets it. Sprites take one of three paths by their quad: a span copy at
 * natural size, an axis-aligned scaler that reuses repeated texels, or an inverse mapping for
 * turned and skewed ones.
 */
#include "platform/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zr {

namespace {

// x / 255 rounded, exact for 0 <= x <= 65535.
inline unsigned div255(unsigned x) {
  // Adding 128 rounds to nearest, and adding the high byte makes up for dividing by 256 instead of
  // 255: 65025 becomes 65153, plus 254 is 65407, and the shift gives 255.
  x += 128u;
  return (x + (x >> 8)) >> 8;
}

inline Color32 modulate(Color32 texel, Color32 tint) {
  return {static_cast<std::uint8_t>(div255(texel.r * tint.r)), static_cast<std::uint8_t>(div255(texel.g * tint.g)),
          static_cast<std::uint8_t>(div255(texel.b * tint.b)), static_cast<std::uint8_t>(div255(texel.a * tint.a))};
}

// Writes one colour to count pixels as whole 32-bit words (a byte-wise fill is several times slower).
inline void fillPixels(Color32* dst, std::ptrdiff_t count, Color32 colour) {
  std::uint32_t word = 0;
  std::memcpy(&word, &colour, sizeof word);
  for (std::ptrdiff_t i = 0; i < count; ++i) std::memcpy(static_cast<void*>(dst + i), &word, sizeof word);
}

// Source-over blend of a straight-alpha colour onto the destination.
inline void blend(Color32& dst, Color32 src) {
  if (src.a == 255) {
    dst = src;
    return;
  }
  if (src.a == 0) return;
  // The weights add up to 255, so each sum is at most 65025 and stays in div255's exact range. A
  // source of 200 at alpha 128 over 100 gives 38300, which becomes 150.
  const unsigned sa = src.a, ia = 255u - sa;
  dst.r = static_cast<std::uint8_t>(div255(src.r * sa + dst.r * ia));
  dst.g = static_cast<std::uint8_t>(div255(src.g * sa + dst.g * ia));
  dst.b = static_cast<std::uint8_t>(div255(src.b * sa + dst.b * ia));
  dst.a = static_cast<std::uint8_t>(sa + div255(dst.a * ia));
}

// Source-over blend of one translucent colour onto count pixels; the source terms are computed once.
inline void blendSpan(Color32* dst, std::ptrdiff_t count, Color32 src) {
  const unsigned sa = src.a, ia = 255u - sa;
  const unsigned r = src.r * sa, g = src.g * sa, b = src.b * sa;
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    Color32& d = dst[i];
    d.r = static_cast<std::uint8_t>(div255(r + d.r * ia));
    d.g = static_cast<std::uint8_t>(div255(g + d.g * ia));
    d.b = static_cast<std::uint8_t>(div255(b + d.b * ia));
    d.a = static_cast<std::uint8_t>(sa + div255(d.a * ia));
  }
}

inline bool isFinite(const Affine2& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) &&
         std::isfinite(m.ty);
}

// The part of the sprite rectangle that lies on the texture.
RectInt clampToTexture(const RectInt& r, const Texture& t) {
  // Both edges are clamped, not the size: x -3 with width 10 becomes x 0 with width 7. A rectangle
  // wholly off the texture ends with a zero side, which drawSprite rejects.
  const int x0 = std::clamp(r.x, 0, t.width()), y0 = std::clamp(r.y, 0, t.height());
  const int x1 = std::clamp(r.x + r.width, 0, t.width()), y1 = std::clamp(r.y + r.height, 0, t.height());
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height) : frame(width, height) { clearClip(); }

void SoftwareRenderer::resize(int width, int height) {
  frame = Texture(width, height);
  clearClip();
}

void SoftwareRenderer::beginFrame(Color clear) {
  fillPixels(frame.mutablePixels().data(), static_cast<std::ptrdiff_t>(frame.mutablePixels().size()),
             Color32::from(clear));
  clearClip();
}

SoftwareRenderer::Bounds SoftwareRenderer::pixelBounds(float xMin, float yMin, float xMax, float yMax) const {
  // Pixel p is covered when its centre p + 0.5 lies in [min, max).
  auto first = [](float edge, int lo, int hi) {
    // Clamping before the cast keeps huge coordinates within int range. Edges 10.2 and 12.5 give
    // 10 and 12, so pixels 10 and 11 are covered, and a shape starting at 12.5 carries on at pixel
    // 12 without gap or overlap.
    return static_cast<int>(std::ceil(std::clamp(edge - 0.5f, static_cast<float>(lo), static_cast<float>(hi))));
  };
  return {first(xMin, clip.x0, clip.x1), first(yMin, clip.y0, clip.y1), first(xMax, clip.x0, clip.x1),
          first(yMax, clip.y0, clip.y1)};
}

void SoftwareRenderer::setClip(const Rect& rect) {
  // pixelBounds cuts to the current clip, so the old one is dropped first; otherwise a new clip
  // could only shrink it. A rectangle that is not finite leaves the whole frame open.
  clearClip();
  if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height))
    return;
  clip = pixelBounds(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
}

void SoftwareRenderer::clearClip() { clip = {0, 0, frame.width(), frame.height()}; }

void SoftwareRenderer::fillRect(const Rect& rect, Color colour) {
  if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height))
    return;
  const Bounds b = pixelBounds(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
  const Color32 c = Color32::from(colour);
  if (b.empty() || c.a == 0) return;
  Color32* pixels = frame.mutablePixels().data();
  for (int y = b.y0; y < b.y1; ++y) {
    Color32* row = pixels + static_cast<std::ptrdiff_t>(y) * frame.width();
    // Opaque fills (most panels) need no blending.
    if (c.a == 255)
      fillPixels(row + b.x0, b.x1 - b.x0, c);
    else
      blendSpan(row + b.x0, b.x1 - b.x0, c);
  }
}

void SoftwareRenderer::drawSprite(const Sprite& sprite, const Affine2& quad, Color tint) {
  // A zero determinant means the quad has no area. Rejecting it here keeps zero out of the later
  // divisions by quad.a and quad.d and gives drawTransformed a quad it can invert.
  if (!sprite.texture || !isFinite(quad) || quad.determinant() == 0.0f) return;
  const RectInt src = clampToTexture(sprite.rect, *sprite.texture);
  const Color32 t = Color32::from(tint);
  if (src.width <= 0 || src.height <= 0 || t.a == 0) return;
  // With b and c zero, screen x depends only on u and screen y only on v, so columns and rows can
  // be worked out separately. A quarter turn sets them and takes the general path.
  if (quad.b == 0.0f && quad.c == 0.0f) {
    drawAxisAligned(*sprite.texture, src, quad, t);
  } else {
    drawTransformed(*sprite.texture, src, quad, t);
  }
}

void SoftwareRenderer::drawAxisAligned(const Texture& texture, const RectInt& src, const Affine2& quad, Color32 tint) {
  // A negative scale mirrors: the span is the same, the texel order reverses.
  const Bounds b = pixelBounds(std::min(quad.tx, quad.tx + quad.a), std::min(quad.ty, quad.ty + quad.d),
                               std::max(quad.tx, quad.tx + quad.a), std::max(quad.ty, quad.ty + quad.d));
  if (b.empty()) return;
  // The comparison is signed, so mirrored sprites stay on the scaling path. The position may still
  // be fractional.
  if (quad.a == static_cast<float>(src.width) && quad.d == static_cast<float>(src.height)) {
    drawUnscaled(texture, src, quad, b, tint);
    return;
  }

  // Magnified pixel art repeats each texel over several columns: group the columns into runs
  // of one texel, so each run costs one tint and one alpha test per row.
  columnRuns.clear();
  // Texels per screen pixel, negative for a mirrored sprite, where the offset from quad.tx is
  // negative too. With 4 texels, quad.a -8 and quad.tx 20, column 12 gives 3.75, texel 3, and
  // column 19 gives 0.25, texel 0.
  const float du = static_cast<float>(src.width) / quad.a;
  for (int x = b.x0; x < b.x1; ++x) {
    const float u = (static_cast<float>(x) + 0.5f - quad.tx) * du;
    // The clamp catches rounding that lands just outside the sprite, where a neighbouring texel
    // could be picked up.
    const int texX = src.x + std::clamp(static_cast<int>(std::floor(u)), 0, src.width - 1);
    if (!columnRuns.empty() && columnRuns.back().texel == texX) {
      ++columnRuns.back().length;
    } else {
      columnRuns.push_back({texX, x, 1});
    }
  }

  const bool tinted = !(tint == Color32{255, 255, 255, 255});
  const float dv = static_cast<float>(src.height) / quad.d;
  const Color32* texels = texture.pixels().data();
  Color32* pixels = frame.mutablePixels().data();
  const auto spanBytes = static_cast<std::size_t>(b.x1 - b.x0) * sizeof(Color32);
  // Magnified rows repeat too. A row of the same texel row as the one before is the same pixels
  // when that one was wholly opaque (copied in one go), and nothing when it was wholly clear.
  const Color32* opaqueRow = nullptr;
  bool clearRow = false;
  int previousTexY = -1;
  for (int y = b.y0; y < b.y1; ++y) {
    const float v = (static_cast<float>(y) + 0.5f - quad.ty) * dv;
    const int texY = src.y + std::clamp(static_cast<int>(std::floor(v)), 0, src.height - 1);
    Color32* row = pixels + static_cast<std::ptrdiff_t>(y) * frame.width();
    // A repeated row with translucent or some clear texels falls through and is blended afresh,
    // since what lies under it can differ from the row before.
    if (texY == previousTexY) {
      if (clearRow) continue;
      if (opaqueRow) {
        std::memcpy(static_cast<void*>(row + b.x0), opaqueRow + b.x0, spanBytes);
        continue;
      }
    }
    const Color32* texRow = texels + static_cast<std::ptrdiff_t>(texY) * texture.width();
    bool opaque = true;
    bool clear = true;
    for (const ColumnRun& run : columnRuns) {
      const Color32 colour = tinted ? modulate(texRow[run.texel], tint) : texRow[run.texel];
      if (colour.a == 255) {
        fillPixels(row + run.start, run.length, colour);
        clear = false;
      } else {
        opaque = false;
        if (colour.a != 0) {
          blendSpan(row + run.start, run.length, colour);
          clear = false;
        }
      }
    }
    // The runs span every column of the bounds, so an opaque row shows nothing of the old
    // background and can serve as the copy source.
    opaqueRow = opaque ? row : nullptr;
    clearRow = clear;
    previousTexY = texY;
  }
}

void SoftwareRenderer::drawUnscaled(const Texture& texture, const RectInt& src, const Affine2& quad, const Bounds& b,
                                    Color32 tint) {
  // One texel per pixel: each row is a span of consecutive texels, copied or blended in one pass.
  const int firstTexX =
      std::clamp(static_cast<int>(std::floor(static_cast<float>(b.x0) + 0.5f - quad.tx)), 0, src.width - 1);
  // Keeps the span inside the sprite's columns. A sprite 16 wide at x -5, cut at the frame's left
  // edge, starts at texel 5 and has 11 left.
  const int count = std::min(b.x1 - b.x0, src.width - firstTexX);
  const bool tinted = !(tint == Color32{255, 255, 255, 255});
  const Color32* texels = texture.pixels().data();
  Color32* pixels = frame.mutablePixels().data();
  for (int y = b.y0; y < b.y1; ++y) {
    const int texY =
        src.y + std::clamp(static_cast<int>(std::floor(static_cast<float>(y) + 0.5f - quad.ty)), 0, src.height - 1);
    const Color32* in = texels + static_cast<std::ptrdiff_t>(texY) * texture.width() + src.x + firstTexX;
    Color32* out = pixels + static_cast<std::ptrdiff_t>(y) * frame.width() + b.x0;
    for (int i = 0; i < count; ++i) {
      const Color32 colour = tinted ? modulate(in[i], tint) : in[i];
      if (colour.a == 255)
        out[i] = colour;
      else if (colour.a != 0)
        blend(out[i], colour);
    }
  }
}

void SoftwareRenderer::drawTransformed(const Texture& texture, const RectInt& src, const Affine2& quad, Color32 tint) {
  // Any corner of a turned quad can be the outermost, so the box is taken over all four. Pixels in
  // the box but off the sprite are skipped in the loop.
  const Vec2 corners[4] = {quad.apply({0.0f, 0.0f}), quad.apply({1.0f, 0.0f}), quad.apply({0.0f, 1.0f}),
                           quad.apply({1.0f, 1.0f})};
  float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
  for (const Vec2& p : corners) {
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  const Bounds b = pixelBounds(xMin, yMin, xMax, yMax);
  if (b.empty()) return;

  const bool tinted = !(tint == Color32{255, 255, 255, 255});
  // Mapping screen pixels back to the texture gives each covered pixel one texel; pushing texels
  // forward would leave holes in enlarged sprites.
  const Affine2 inv = quad.inverse();
  const float w = static_cast<float>(src.width), h = static_cast<float>(src.height);
  const Color32* texels = texture.pixels().data();
  Color32* pixels = frame.mutablePixels().data();
  for (int y = b.y0; y < b.y1; ++y) {
    // Walk the row in texture space; u and v step by the inverse map's first column.
    const Vec2 start = inv.apply({static_cast<float>(b.x0) + 0.5f, static_cast<float>(y) + 0.5f});
    float u = start.x, v = start.y;
    Color32* row = pixels + static_cast<std::ptrdiff_t>(y) * frame.width();
    for (int x = b.x0; x < b.x1; ++x, u += inv.a, v += inv.b) {
      // Half-open like pixelBounds, so u of exactly 1 is outside. The loop header still steps u
      // and v after a skip.
      if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
      // u is not negative here, so the cast rounds down: with 16 texels, u 0.99 gives 15.84, texel
      // 15. The minimum holds the index to the sprite's last column.
      const int texX = src.x + std::min(static_cast<int>(u * w), src.width - 1);
      const int texY = src.y + std::min(static_cast<int>(v * h), src.height - 1);
      const Color32 texel = texels[static_cast<std::ptrdiff_t>(texY) * texture.width() + texX];
      blend(row[x], tinted ? modulate(texel, tint) : texel);
    }
  }
}

}  // namespace zr

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace zr {

class RenderBackend;

/// The game's own pixel font: printable ASCII (32..126) in 5 x 8 glyphs (7 rows above the
/// baseline, one descender row) on a 6-pixel advance, plus a hollow box for every other code point.
/// All glyphs live in one point-filtered texture; text is drawn glyph by glyph as sprites.
class BitmapFont {
 public:
  static constexpr int glyphWidth = 5;
  static constexpr int glyphHeight = 8;
  static constexpr int advance = 6;
  static constexpr int lineHeight = 9;
  static constexpr char32_t firstCode = 32;
  static constexpr char32_t lastCode = 126;

  /// Bakes the glyph texture.
  BitmapFont();

  bool hasGlyph(char32_t code) const { return code >= firstCode && code <= lastCode; }
  /// The glyph of the code point, or the fallback box.
  const Sprite& glyph(char32_t code) const;
  const Sprite& fallbackGlyph() const { return glyphs.back(); }
  const std::shared_ptr<Texture>& texture() const { return atlas; }

  /// Size in pixels of UTF-8 text at an integer scale; lines are split at '\n'. The last column
  /// and the last line's leading are not counted, so a single glyph measures 5 x 8.
  Vec2 measureText(std::string_view text, int scale = 1) const;
  /// Width in pixels of one line (no line breaks).
  float lineWidth(std::string_view line, int scale = 1) const;
  /// Draws one line with the lower-left corner of its first glyph cell at origin.
  void drawLine(RenderBackend& backend, std::string_view line, Vec2 origin, int scale, Color colour) const;

 private:
  std::shared_ptr<Texture> atlas;
  std::vector<Sprite> glyphs;  // firstCode..lastCode, then the fallback
};

}  // namespace zr

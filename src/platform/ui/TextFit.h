#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace zr {

class BitmapFont;

/// How a text that is too big for its box is made to fit.
enum class TextOverflow {
  /// Shrinks by whole pixel steps until every line fits (down to one pixel per font pixel).
  Shrink,
  /// Breaks lines at spaces to the box's width, and shrinks when the lines are still too high
  /// or a single word is too wide.
  Wrap,
  /// Keeps one line at its scale; the owner clips it and scrolls it (text inputs).
  Scroll,
};

/// The lines and whole-pixel glyph scale a text is drawn with in a box of the pixel font.
struct TextFit {
  int scale = 1;
  /// Views into the text, without the spaces or line breaks between them.
  std::vector<std::string_view> lines;

  /// Arranges text for a box of this size, starting from the largest scale.
  static TextFit arrange(const BitmapFont& font, std::string_view text, Vec2 box, int largestScale,
                         TextOverflow overflow);
  /// The same, into this fit: the lines' storage is reused, so arranging again allocates nothing.
  void rearrange(const BitmapFont& font, std::string_view text, Vec2 box, int largestScale, TextOverflow overflow);
  /// Size in pixels of the arranged block.
  Vec2 blockSize(const BitmapFont& font) const;

 private:
  void splitLines(std::string_view text);
  void wrapLines(const BitmapFont& font, std::string_view text, float width);
};

}  // namespace zr

/*
 * Fits a string into its rectangle and draws it in bitmap glyphs at a whole scale, with an
 * optional rim and caret. Drawing and measuring share the same steps: arrange gives the lines and
 * scale, lineOrigin places each line by the anchor, and scrollOffset shifts a long single line
 * towards its caret. The lines are views into content, which the caret code relies on to find byte
 * positions.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/render/RenderBackend.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8.h"

namespace zr {

// Gives the lower-left corner of a line's glyphs, with y growing upwards, so later lines get
// smaller y values.
Vec2 Text::lineOrigin(const Rect& rect, float width, int line, int lineCount, int glyphScale) const {
  // The anchor's values run row by row in threes: 5 gives column 2 and row 1, the right edge at
  // middle height.
  const int column = static_cast<int>(anchor) % 3;  // left, centre, right
  const int row = static_cast<int>(anchor) / 3;     // top, middle, bottom
  const float s = static_cast<float>(glyphScale);
  // The last line adds only its glyph height, so no spacing below it upsets the vertical centring.
  const float blockHeight = static_cast<float>((lineCount - 1) * BitmapFont::lineHeight + BitmapFont::glyphHeight) * s;
  float x = rect.x;
  if (column == 1) x = rect.x + (rect.width - width) * 0.5f;
  if (column == 2) x = rect.x + rect.width - width;
  float top = rect.y + rect.height;
  if (row == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
  if (row == 2) top = rect.y + blockHeight;
  const float y = top - static_cast<float>(line * BitmapFont::lineHeight + BitmapFont::glyphHeight) * s;
  // Whole pixels keep the glyphs crisp.
  return {std::floor(x), std::floor(y)};
}

const TextFit& Text::arrange(const BitmapFont& font) const {
  const Rect rect = rectTransform().rect();
  const Canvas* canvas = rectTransform().canvas();
  const int largest = canvas ? canvas->uiScale().glyphScale(pixelScale) + canvas->textStep() : pixelScale;
  const Vec2 box{rect.width, rect.height};
  // Only the size of the rectangle is compared, not its place, so a text that merely moves keeps
  // its fit.
  if (fitted && box == fittedBox && largest == fittedScale && &font == fittedFont) return fit;
  fit.rearrange(font, content, box, largest, overflowMode);
  fitted = true;
  fittedBox = box;
  fittedScale = largest;
  fittedFont = &font;
  return fit;
}

float Text::scrollOffset(const BitmapFont& font, const TextFit& fit, const Rect& rect) const {
  if (overflowMode != TextOverflow::Scroll || caret < 0 || fit.lines.size() != 1) return 0.0f;
  const std::string_view line = fit.lines.front();
  if (font.lineWidth(line, fit.scale) <= rect.width) return 0.0f;
  // The caret's column plus one glyph cell stays in view; the text starts at the left edge.
  const auto caretAt = std::min(static_cast<std::size_t>(caret), line.size());
  // The byte caret is turned into a count of code points, each one advance wide. With 12 pixels
  // per cell, 15 code points before the caret and a rectangle 150 wide, the shift is 180 + 12 -
  // 150 = 42.
  const float caretX = static_cast<float>(utf8::length(line.substr(0, caretAt)) * BitmapFont::advance * fit.scale);
  // Rounding up to whole pixels keeps the shifted glyphs on the pixel grid; the lower bound stops
  // a caret near the start from pushing the text right.
  return std::max(0.0f, std::ceil(caretX + static_cast<float>(BitmapFont::advance * fit.scale) - rect.width));
}

Rect Text::drawnRect(const BitmapFont& font) const {
  const Rect rect = rectTransform().rect();
  const TextFit& fit = arrange(font);
  const int count = static_cast<int>(fit.lines.size());
  const float shift = scrollOffset(font, fit, rect);
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  // Without this flag the initial zeros would stretch the result to the screen origin. Text with
  // no visible line yields an empty rectangle at 0, 0.
  bool any = false;
  for (int line = 0; line < count; ++line) {
    const float width = font.lineWidth(fit.lines[static_cast<std::size_t>(line)], fit.scale);
    // A blank line adds nothing to the bounds but still counts in the line index, so the others
    // keep their places.
    if (width <= 0.0f) continue;
    const Vec2 origin = lineOrigin(rect, width, line, count, fit.scale) - Vec2{shift, 0.0f};
    const float top = origin.y + static_cast<float>(BitmapFont::glyphHeight * fit.scale);
    x0 = any ? std::min(x0, origin.x) : origin.x;
    y0 = any ? std::min(y0, origin.y) : origin.y;
    x1 = any ? std::max(x1, origin.x + width) : origin.x + width;
    y1 = any ? std::max(y1, top) : top;
    any = true;
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void Text::draw(RenderBackend& backend, const BitmapFont& font, float alpha) const {
  const Rect rect = rectTransform().rect();
  const Color colour = fadedColor(alpha);
  // The rim fades with the hierarchy but ignores the alpha of the tint.
  const Color rim{outlineColour.r, outlineColour.g, outlineColour.b, outlineColour.a * alpha};
  const TextFit& fit = arrange(font);
  const int lineCount = static_cast<int>(fit.lines.size());
  const float shift = scrollOffset(font, fit, rect);
  const float s = static_cast<float>(fit.scale);
  for (int line = 0; line < lineCount; ++line) {
    const std::string_view text = fit.lines[static_cast<std::size_t>(line)];
    const Vec2 origin =
        lineOrigin(rect, font.lineWidth(text, fit.scale), line, lineCount, fit.scale) - Vec2{shift, 0.0f};
    if (rim.a > 0.0f) {
      // The glyphs drawn in the rim colour at the eight neighbouring glyph pixels make the rim.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (dx != 0 || dy != 0)
            font.drawLine(backend, text, origin + Vec2{static_cast<float>(dx) * s, static_cast<float>(dy) * s},
                          fit.scale, rim);
    }
    // Drawn after the rim, whose copies overlap the glyphs and would otherwise cover them.
    font.drawLine(backend, text, origin, fit.scale, colour);
    const auto start = static_cast<std::size_t>(text.data() - content.data());
    // A caret of -1 becomes a huge index here, so the caret >= 0 test below has to stay.
    const auto caretAt = static_cast<std::size_t>(caret);
    // The end is inclusive so that a caret behind the last glyph shows. With lines at bytes 0 to 2
    // and 3 to 5, caret 2 ends the first and caret 3 starts the second.
    if (caret >= 0 && caretAt >= start && caretAt <= start + text.size()) {
      // The caret sits in the gap column before the glyph at its index.
      const std::string_view before = std::string_view(content).substr(start, caretAt - start);
      const float x = origin.x + static_cast<float>(utf8::length(before) * BitmapFont::advance) * s;
      // The bar is one glyph pixel wide and starts one below the glyphs; the extra 1 in its height
      // brings its top level with theirs.
      backend.fillRect({x - s, origin.y - s, s, static_cast<float>(BitmapFont::glyphHeight + 1) * s}, colour);
    }
  }
}

}  // namespace zr

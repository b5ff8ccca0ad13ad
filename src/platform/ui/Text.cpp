#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/render/RenderBackend.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8.h"

namespace zr {

Vec2 Text::lineOrigin(const Rect& rect, float width, int line, int lineCount) const {
  const int column = static_cast<int>(anchor) % 3;  // left, centre, right
  const int row = static_cast<int>(anchor) / 3;     // top, middle, bottom
  const float s = static_cast<float>(pixelScale);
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

void Text::draw(RenderBackend& backend, const BitmapFont& font, float alpha) const {
  const Rect rect = rectTransform().rect();
  const Color colour = fadedColor(alpha);
  const std::string_view all = content;
  const int lineCount = static_cast<int>(std::count(all.begin(), all.end(), '\n')) + 1;
  std::size_t start = 0;
  for (int line = 0; line < lineCount; ++line) {
    const std::size_t end = std::min(all.find('\n', start), all.size());
    const std::string_view text = all.substr(start, end - start);
    const Vec2 origin = lineOrigin(rect, font.lineWidth(text, pixelScale), line, lineCount);
    font.drawLine(backend, text, origin, pixelScale, colour);
    const auto caretAt = static_cast<std::size_t>(caret);
    if (caret >= 0 && caretAt >= start && caretAt <= end) {
      // The caret sits in the gap column before the glyph at its index.
      const float before =
          static_cast<float>(utf8::length(all.substr(start, caretAt - start)) * BitmapFont::advance * pixelScale);
      const float s = static_cast<float>(pixelScale);
      backend.fillRect({origin.x + before - s, origin.y - s, s, static_cast<float>(BitmapFont::glyphHeight + 1) * s},
                       colour);
    }
    start = end + 1;
  }
}

}  // namespace zr

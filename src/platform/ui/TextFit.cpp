#include "platform/ui/TextFit.h"

#include <algorithm>

#include "platform/ui/BitmapFont.h"

namespace zr {

namespace {

// A sliver of tolerance so that a text exactly as wide as its box counts as fitting.
constexpr float slack = 0.01f;

}  // namespace

namespace {

// Calls visit with each line of text between line breaks.
template <typename Visit>
void forEachParagraph(std::string_view text, Visit&& visit) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

}  // namespace

void TextFit::splitLines(std::string_view text) {
  forEachParagraph(text, [this](std::string_view paragraph) { lines.push_back(paragraph); });
}

void TextFit::wrapLines(const BitmapFont& font, std::string_view text, float width) {
  forEachParagraph(text, [&](std::string_view paragraph) {
    // Greedy: each line takes words while they fit; a word wider than the box stands alone.
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0;  // end of the last word that fitted
    std::size_t at = 0;
    while (at <= paragraph.size()) {
      std::size_t wordEnd = paragraph.find(' ', at);
      if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
      const std::string_view candidate = paragraph.substr(lineStart, wordEnd - lineStart);
      if (lineEnd > lineStart && font.lineWidth(candidate, scale) > width + slack) {
        lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
        lineStart = at;
      }
      lineEnd = wordEnd;
      at = wordEnd + 1;
    }
    lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
  });
}

Vec2 TextFit::blockSize(const BitmapFont& font) const {
  float width = 0.0f;
  for (const std::string_view line : lines) width = std::max(width, font.lineWidth(line, scale));
  const int count = static_cast<int>(lines.size());
  if (count == 0) return {};
  return {width, static_cast<float>(((count - 1) * BitmapFont::lineHeight + BitmapFont::glyphHeight) * scale)};
}

TextFit TextFit::arrange(const BitmapFont& font, std::string_view text, Vec2 box, int largestScale,
                         TextOverflow overflow) {
  TextFit fit;
  fit.rearrange(font, text, box, largestScale, overflow);
  return fit;
}

void TextFit::rearrange(const BitmapFont& font, std::string_view text, Vec2 box, int largestScale,
                        TextOverflow overflow) {
  for (scale = std::max(1, largestScale);; --scale) {
    lines.clear();
    if (overflow == TextOverflow::Wrap)
      wrapLines(font, text, box.x);
    else
      splitLines(text);
    if (overflow == TextOverflow::Scroll || scale == 1) return;
    const Vec2 size = blockSize(font);
    if (size.x <= box.x + slack && size.y <= box.y + slack) return;
  }
}

}  // namespace zr

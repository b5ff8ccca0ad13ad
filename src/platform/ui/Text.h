#pragma once

#include <string>
#include <utility>

#include "platform/ui/Graphic.h"

namespace zr {

/// Where a text block sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// A label in the bitmap pixel font: UTF-8 text, one line or several split at '\n', aligned in its
/// rectangle and drawn at an integer pixel scale. It does not wrap or clip.
class Text final : public Graphic {
 public:
  const std::string& text() const { return content; }
  void setText(std::string value) { content = std::move(value); }
  TextAnchor alignment() const { return anchor; }
  void setAlignment(TextAnchor value) { anchor = value; }
  int scale() const { return pixelScale; }
  /// Values below 1 count as 1.
  void setScale(int value) { pixelScale = value < 1 ? 1 : value; }
  /// Shows a caret before the byte index (text inputs use it); a negative index hides it.
  void setCaret(int byteIndex) { caret = byteIndex; }
  int caretIndex() const { return caret; }

  /// Lower-left corner of line `line` (0 = first) of `lineCount` lines of the given width in rect.
  Vec2 lineOrigin(const Rect& rect, float width, int line, int lineCount) const;
  void draw(RenderBackend& backend, const BitmapFont& font, float alpha) const override;

 private:
  std::string content;
  TextAnchor anchor = TextAnchor::UpperLeft;
  int pixelScale = 1;
  int caret = -1;
};

}  // namespace zr

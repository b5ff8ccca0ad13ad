#pragma once

#include <string>
#include <utility>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextFit.h"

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
/// rectangle. Its scale is in layout units; on screen it is the canvas's UI scale of it in whole
/// pixels, and the overflow mode makes the text fit its rectangle (shrinking by whole pixel steps
/// by default, wrapping at spaces, or scrolling one line to its caret for text inputs).
class Text final : public Graphic {
 public:
  const std::string& text() const { return content; }
  void setText(std::string value) {
    if (value == content) return;
    content = std::move(value);
    fitted = false;
  }
  TextAnchor alignment() const { return anchor; }
  void setAlignment(TextAnchor value) { anchor = value; }
  int scale() const { return pixelScale; }
  /// Values below 1 count as 1.
  void setScale(int value) {
    pixelScale = value < 1 ? 1 : value;
    fitted = false;
  }
  TextOverflow overflow() const { return overflowMode; }
  void setOverflow(TextOverflow value) {
    overflowMode = value;
    fitted = false;
  }
  /// A one-glyph-pixel rim of this colour around every glyph, drawn under them; a transparent
  /// colour (the default) draws none. It keeps light text legible over light scenery.
  Color outline() const { return outlineColour; }
  void setOutline(Color value) { outlineColour = value; }
  /// Shows a caret before the byte index (text inputs use it); a negative index hides it.
  void setCaret(int byteIndex) { caret = byteIndex; }
  int caretIndex() const { return caret; }

  /// The lines and glyph scale the text is drawn with in its latest layout rectangle. Kept until
  /// the text, its scale, its overflow mode or the rectangle changes, so a frame that draws an
  /// unchanged label neither arranges it again nor allocates.
  const TextFit& arrange(const BitmapFont& font) const;
  /// The screen rectangle the glyph cells of the text cover (empty text gives an empty one).
  Rect drawnRect(const BitmapFont& font) const;
  void draw(RenderBackend& backend, const BitmapFont& font, float alpha) const override;

 private:
  // Lower-left corner of line `line` (0 = first) of `lineCount` lines of the given width in rect.
  Vec2 lineOrigin(const Rect& rect, float width, int line, int lineCount, int glyphScale) const;
  // How far a scrolling line moves left so that its caret stays inside the rectangle.
  float scrollOffset(const BitmapFont& font, const TextFit& fit, const Rect& rect) const;

  std::string content;
  TextAnchor anchor = TextAnchor::UpperLeft;
  int pixelScale = 1;
  TextOverflow overflowMode = TextOverflow::Shrink;
  int caret = -1;
  Color outlineColour{0.0f, 0.0f, 0.0f, 0.0f};
  // The latest arrangement and what it was made for.
  mutable TextFit fit;
  mutable bool fitted = false;
  mutable Vec2 fittedBox;
  mutable int fittedScale = 0;
  mutable const BitmapFont* fittedFont = nullptr;
};

}  // namespace zr

/*
 * Draws the ad panel and the share note straight to the backend, without a canvas or elements, and
 * lets a touch or the Escape key close the ad. Positions are worked out afresh from the display
 * size each time, so a resize needs no extra step. The ad service and the share note hold the
 * state; both are asked with the current time whether their part applies.
 */
#include "platform/ui/DeviceOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/device/DesktopAdService.h"
#include "platform/device/ShareNote.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiScale.h"

namespace zr {

namespace {
// Sizes in layout units of the UI's 540 × 960 reference screen; the UI scale turns them into pixels.
constexpr float closeSize = 64.0f;
constexpr float margin = 24.0f;
const Color shade{0.02f, 0.03f, 0.08f, 0.92f};
const Color card = Color::fromBytes(44, 62, 110);
const Color ink = Color::fromBytes(240, 244, 255);
const Color accent = Color::fromBytes(255, 196, 64);

// Draws text centred in box, fitted to it by wrapping and whole-pixel shrinking; fit's storage is reused.
void centred(TextFit& fit, const BitmapFont& font, RenderBackend& backend, std::string_view text, const Rect& box,
             int scale, Color colour) {
  fit.rearrange(font, text, {box.width, box.height}, scale, TextOverflow::Wrap);
  const Vec2 block = fit.blockSize(font);
  // Starts at the top edge of the centred block; y grows upwards. In a box at y 0 of height 40, a
  // block 16 high starts at 28, and one line at scale 2 has its origin at 12, leaving 12 free
  // above and below. Rounding down keeps glyphs on whole pixels.
  float y = std::floor(box.y + (box.height + block.y) * 0.5f);
  for (const std::string_view line : fit.lines) {
    y -= static_cast<float>(BitmapFont::glyphHeight * fit.scale);
    const float width = font.lineWidth(line, fit.scale);
    font.drawLine(backend, line, {std::floor(box.x + (box.width - width) * 0.5f), y}, fit.scale, colour);
    // The gap between lines: 9 - 8 = 1 font pixel times the scale.
    y -= static_cast<float>((BitmapFont::lineHeight - BitmapFont::glyphHeight) * fit.scale);
  }
}
}  // namespace

DeviceOverlay::DeviceOverlay(DesktopAdService& ads, const ShareNote& shareNote, const Time& time,
                             const Display& display)
    : ads(ads), shareNote(shareNote), time(time), display(display) {}

// Used for both drawing and hit testing, so the two always agree. It sits in the view's top right
// corner: at factor 1 its left edge is 24 + 64 = 88 pixels from the view's right edge.
Rect DeviceOverlay::closeButton() const {
  const UiScale ui = UiScale::forScreen(display.size());
  const float size = closeSize * ui.factor;
  const float inset = margin * ui.factor;
  return {ui.view.x + ui.view.width - inset - size, ui.view.y + ui.view.height - inset - size, size, size};
}

void DeviceOverlay::handlePointer(const Input& input) {
  // Until the service allows closing, touches and Escape are both ignored.
  if (!ads.canClose(time.time)) return;
  for (const Touch& t : input.everyTouch())
    if (t.phase == TouchPhase::Ended && closeButton().contains(t.position)) ads.close();
  if (input.wasKeyPressed(Key::Escape)) ads.close();
}

void DeviceOverlay::draw(RenderBackend& backend) {
  const Vec2 size = display.size();
  const UiScale ui = UiScale::forScreen(size);
  const float inset = margin * ui.factor;
  if (ads.isShowing()) {
    // Covers the full screen, side bars included, while the panel keeps to the UI's view.
    backend.fillRect({0.0f, 0.0f, size.x, size.y}, shade);
    const Rect& view = ui.view;
    const Rect panel{view.x + inset * 2.0f, view.y + view.height * 0.3f, view.width - inset * 4.0f, view.height * 0.4f};
    backend.fillRect(panel, card);
    const float textWidth = panel.width - inset * 2.0f;
    const float x = panel.x + inset;
    // The title takes 55 to 85 percent of the panel's height and the message below 15 to 50
    // percent, so the two boxes cannot overlap.
    centred(fit, font, backend, "ZEPHYRUN", {x, panel.y + panel.height * 0.55f, textWidth, panel.height * 0.3f},
            ui.glyphScale(5), accent);
    centred(fit, font, backend, "New pilots and jetpacks in the customiser!",
            {x, panel.y + panel.height * 0.15f, textWidth, panel.height * 0.35f}, ui.glyphScale(2), ink);
    if (ads.canClose(time.time)) {
      const Rect close = closeButton();
      backend.fillRect(close, card);
      centred(fit, font, backend, "X", close, ui.glyphScale(4), ink);
    }
  }
  if (shareNote.isVisible(time.time)) {
    const auto& note = *shareNote.last();
    const int scale = ui.glyphScale(2);
    // Grows with the text up to the width of the view; a longer note is then wrapped or shrunk by
    // the fitting.
    const float width = std::min(font.lineWidth(note.text, scale) + inset * 2.0f, ui.view.width);
    const float height = 40.0f * ui.factor;
    const Rect box{ui.view.x + (ui.view.width - width) * 0.5f, ui.view.y + inset * 3.0f, width, height};
    backend.fillRect(box, card);
    centred(fit, font, backend, note.text, {box.x + inset, box.y, box.width - inset * 2.0f, box.height}, scale, ink);
  }
}

}  // namespace zr

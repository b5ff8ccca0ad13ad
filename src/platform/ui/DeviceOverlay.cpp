#include "platform/ui/DeviceOverlay.h"

#include "platform/core/Time.h"
#include "platform/device/DesktopAdService.h"
#include "platform/device/DesktopShareService.h"
#include "platform/engine/Display.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"

namespace zr {

namespace {
constexpr float closeSize = 64.0f;
constexpr float margin = 24.0f;
const Color shade{0.02f, 0.03f, 0.08f, 0.92f};
const Color card = Color::fromBytes(44, 62, 110);
const Color ink = Color::fromBytes(240, 244, 255);
const Color accent = Color::fromBytes(255, 196, 64);

void centred(const BitmapFont& font, RenderBackend& backend, std::string_view text, float centreX, float y, int scale,
             Color colour) {
  const float width = font.lineWidth(text, scale);
  font.drawLine(backend, text, {centreX - width * 0.5f, y}, scale, colour);
}
}  // namespace

DeviceOverlay::DeviceOverlay(DesktopAdService& ads, const DesktopShareService& share, const Time& time,
                             const Display& display)
    : ads(ads), share(share), time(time), display(display) {}

Rect DeviceOverlay::closeButton() const {
  const Vec2 size = display.size();
  return {size.x - margin - closeSize, size.y - margin - closeSize, closeSize, closeSize};
}

void DeviceOverlay::handlePointer(const Input& input) {
  if (!ads.canClose(time.time)) return;
  for (const Touch& t : input.touches())
    if (t.phase == TouchPhase::Ended && closeButton().contains(t.position)) ads.close();
  if (input.wasKeyPressed(Key::Escape)) ads.close();
}

void DeviceOverlay::draw(RenderBackend& backend) {
  const Vec2 size = display.size();
  if (ads.isShowing()) {
    backend.fillRect({0.0f, 0.0f, size.x, size.y}, shade);
    const Rect panel{margin * 2.0f, size.y * 0.3f, size.x - margin * 4.0f, size.y * 0.4f};
    backend.fillRect(panel, card);
    const float cx = size.x * 0.5f;
    centred(font, backend, "ZEPHYRUN", cx, panel.y + panel.height * 0.65f, 5, accent);
    centred(font, backend, "New pilots and jetpacks", cx, panel.y + panel.height * 0.40f, 2, ink);
    centred(font, backend, "in the customiser!", cx, panel.y + panel.height * 0.30f, 2, ink);
    if (ads.canClose(time.time)) {
      const Rect close = closeButton();
      backend.fillRect(close, card);
      centred(font, backend, "X", close.x + close.width * 0.5f, close.y + close.height * 0.25f, 4, ink);
    }
  }
  if (share.isNoteVisible(time.time)) {
    const auto& note = *share.note();
    const float width = font.lineWidth(note.text, 2) + margin * 2.0f;
    const Rect box{(size.x - width) * 0.5f, margin * 3.0f, width, 40.0f};
    backend.fillRect(box, card);
    centred(font, backend, note.text, size.x * 0.5f, box.y + 12.0f, 2, ink);
  }
}

}  // namespace zr

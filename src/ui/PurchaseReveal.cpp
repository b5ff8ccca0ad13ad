/*
 * Animates one picture for a fixed time and then puts its saved look back. play saves the resting
 * colour, size and position, onUpdate turns the time left into a progress value, and show draws
 * the look for that value. revealUntil doubles as the running flag: above zero means a reveal is
 * under way, and stop sets it back to zero.
 */
#include "ui/PurchaseReveal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zr {

namespace {

Color mix(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace

void PurchaseReveal::play(Color from) {
  // A reveal during a reveal keeps the first one's resting look.
  if (!revealing()) {
    const RectTransform& element = picture.rectTransform();
    restColour = picture.color();
    restSize = element.sizeDelta();
    restPosition = element.anchoredPosition();
  }
  fromColour = from;
  revealUntil = services().time.time + revealSeconds;
  // Draws the first look at once, so the picture is not seen in its full colours before the next
  // update.
  show(0.0f);
}

void PurchaseReveal::stop() {
  if (!revealing()) return;
  RectTransform& element = picture.rectTransform();
  picture.setColor(restColour);
  element.setSizeDelta(restSize);
  element.setAnchoredPosition(restPosition);
  revealUntil = 0.0f;
}

void PurchaseReveal::onUpdate() {
  if (!revealing()) return;
  const float left = revealUntil - services().time.time;
  if (left <= 0.0f) {
    stop();
    return;
  }
  // With 0.125 s left of 0.5 s the progress is 1 - 0.25 = 0.75.
  show(1.0f - left / revealSeconds);
}

void PurchaseReveal::show(float progress) {
  if (reducedMotion) {
    picture.setColor(stillTint);
    return;
  }
  // Reaches 1 at 60 percent of the reveal and stays there. At progress 0.3 it is 0.5, which the
  // easing below turns into 1 - 0.25 = 0.75.
  const float fade = std::min(progress / fadeShare, 1.0f);
  // Eased out, so the colours arrive quickly and settle gently.
  picture.setColor(mix(fromColour, restColour, 1.0f - (1.0f - fade) * (1.0f - fade)));
  // Half a sine wave: scale 1 at both ends and 1.25 at progress 0.5.
  const float scale = 1.0f + popGrowth * std::sin(std::numbers::pi_v<float> * progress);
  const Vec2 size{restSize.x * scale, restSize.y * scale};
  // Grows about the picture's centre whatever its pivot.
  RectTransform& element = picture.rectTransform();
  const Vec2 pivot = element.pivot();
  element.setSizeDelta(size);
  // A centred pivot needs no shift. With pivot x 0, a width growing from 100 to 125 moves the
  // picture by 25 * -0.5 = -12.5, so both sides grow equally.
  element.setAnchoredPosition({restPosition.x + (size.x - restSize.x) * (pivot.x - 0.5f),
                               restPosition.y + (size.y - restSize.y) * (pivot.y - 0.5f)});
}

}  // namespace zr

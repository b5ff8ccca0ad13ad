#include "field/PickupSparkle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {

namespace {

// Above the character (10), who flies on through the place of the coin: the glint is brief and the
// sparks fly out past him fast, so they cover his face only for a few frames.
constexpr int sparkleSortingOrder = 20;
constexpr Color gold = Color::fromBytes(255, 226, 122);
constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void PickupSparkle::onCreate() {
  for (std::size_t b = 0; b < bursts.size(); ++b) {
    for (std::size_t p = 0; p < bursts[b].pieces.size(); ++p) {
      GameObject& piece = scene().createObject("Sparkle " + std::to_string(b) + "." + std::to_string(p), &gameObject());
      auto& sprite = piece.addComponent<SpriteRenderer>();
      sprite.sprite = p == 0 ? star : spark;
      sprite.sortingOrder = sparkleSortingOrder;
      sprite.color = p % 2 == 0 ? white : gold;
      sprite.setEnabled(false);
      bursts[b].pieces[p] = &sprite;
    }
  }
}

void PickupSparkle::burst(Vec2 at) {
  if (reducedMotion) return;
  Burst& slot = bursts[static_cast<std::size_t>(nextSlot)];
  nextSlot = (nextSlot + 1) % burstSlots;
  slot.origin = at;
  slot.startedAt = services().time.time;
  slot.live = true;
  for (SpriteRenderer* piece : slot.pieces) piece->setEnabled(true);
  place(slot, 0.0f);
}

int PickupSparkle::liveCount() const {
  int count = 0;
  for (const Burst& b : bursts)
    for (const SpriteRenderer* piece : b.pieces) count += piece->enabled() ? 1 : 0;
  return count;
}

void PickupSparkle::onUpdate() {
  const float now = services().time.time;
  for (Burst& b : bursts) {
    if (!b.live) continue;
    const float age = now - b.startedAt;
    if (age >= lifeSeconds)
      retire(b);
    else
      place(b, age);
  }
}

void PickupSparkle::place(Burst& b, float age) {
  const float t = age / lifeSeconds;
  // The star swells and is gone at half the life; the sparks fly out and fade after it.
  SpriteRenderer& glint = *b.pieces[0];
  glint.transform().setPosition({b.origin.x, b.origin.y, 0.0f});
  const float swell = 1.0f + t;
  glint.transform().setLocalScale({swell, swell});
  glint.color.a = std::max(0.0f, 1.0f - 2.0f * t);
  for (std::size_t i = 1; i < b.pieces.size(); ++i) {
    const float angle = static_cast<float>(i - 1) * (360.0f / static_cast<float>(sparksPerBurst)) * degToRad;
    const float distance = sparkSpeed * age * (1.0f - 0.5f * t);  // slowing as they go
    SpriteRenderer& piece = *b.pieces[i];
    piece.transform().setPosition(
        {b.origin.x + std::cos(angle) * distance, b.origin.y + std::sin(angle) * distance, 0.0f});
    piece.color.a = 1.0f - t * t;
  }
}

void PickupSparkle::retire(Burst& b) {
  b.live = false;
  for (SpriteRenderer* piece : b.pieces) piece->setEnabled(false);
}

}  // namespace zr

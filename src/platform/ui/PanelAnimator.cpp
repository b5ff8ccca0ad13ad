#include "platform/ui/PanelAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/render/Display.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zr {

void PanelAnimator::onCreate() {
  element = &RectTransform::require(gameObject());
  offset = {0.0f, -static_cast<float>(services().display.height())};
  // A panel has few parameters: room for them now, so the first change in play allocates nothing.
  parameters.reserve(4);
}

void PanelAnimator::onStart() {
  // The layout code has placed the panel by now: that is where it rests when shown.
  restingPosition = element->anchoredPosition();
  placed = true;
  applyPose();
}

void PanelAnimator::setBool(std::string_view name, bool value) {
  auto it = std::find_if(parameters.begin(), parameters.end(), [&](const Parameter& p) { return p.name == name; });
  if (it == parameters.end())
    parameters.push_back({std::string(name), value});
  else
    it->value = value;
  for (const Listener& listener : listeners)
    if (listener.name == name) listener.call(value);
}

bool PanelAnimator::getBool(std::string_view name) const {
  for (const Parameter& p : parameters)
    if (p.name == name) return p.value;
  return false;
}

void PanelAnimator::addBoolListener(std::string name, std::function<void(bool)> listener) {
  listeners.push_back({std::move(name), std::move(listener)});
}

void PanelAnimator::addSpriteSwap(std::string name, Image& image, SpriteRef offSprite, SpriteRef onSprite) {
  addBoolListener(std::move(name), [&image, offSprite = std::move(offSprite), onSprite = std::move(onSprite)](bool on) {
    image.setSprite(on ? onSprite : offSprite);
  });
}

void PanelAnimator::onUpdate() {
  const float target = getBool(displayedParameter) ? 1.0f : 0.0f;
  if (shown == target) return;
  const float step = seconds > 0.0f ? services().time.deltaTime / seconds : 1.0f;
  shown = target > shown ? std::min(target, shown + step) : std::max(target, shown - step);
  // Summed frame times miss the end by rounding; a hair short counts as arrived.
  if (std::abs(target - shown) < 1e-4f) shown = target;
  applyPose();
}

void PanelAnimator::finish() {
  shown = getBool(displayedParameter) ? 1.0f : 0.0f;
  applyPose();
}

void PanelAnimator::applyPose() {
  if (!placed) return;
  const float eased = shown * shown * (3.0f - 2.0f * shown);  // smoothstep: soft start and stop
  if (mode == PanelTransition::Fade) {
    element->setAlpha(eased);
    element->setAnchoredPosition(restingPosition);
  } else {
    element->setAlpha(1.0f);
    element->setAnchoredPosition(restingPosition + offset * (1.0f - eased));
  }
}

}  // namespace zr

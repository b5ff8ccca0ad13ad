#include "ui/CounterPop.h"

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/ui/PanelAnimator.h"
#include "platform/ui/Text.h"

namespace zr {

void CounterPop::pop() {
  panel.finish();
  // The resting look is taken when a pop starts, so a pop during a pop keeps the first one's.
  if (!popping()) {
    restColour = label.color();
    restScale = label.scale();
  }
  label.setColor(popColour);
  if (!reducedMotion) label.setScale(restScale + 1);
  popUntil = services().time.time + popSeconds;
}

void CounterPop::onUpdate() {
  if (popping() && services().time.time >= popUntil) settle();
}

void CounterPop::settle() {
  label.setColor(restColour);
  label.setScale(restScale);
  popUntil = 0.0f;
}

}  // namespace zr

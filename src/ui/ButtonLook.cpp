#include "ui/ButtonLook.h"

#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelGenerator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zr {

void ButtonLook::onUpdate() {
  const Canvas* canvas = button.rectTransform().canvas();
  if (canvas == nullptr) return;
  const bool down = button.interactable() && canvas->isPressing(button);
  const bool over = !down && canvas->hovered() == &button;
  if (down != isPressed) press(down);
  if (over != isHovered) hover(over);
}

void ButtonLook::press(bool down) {
  isPressed = down;
  RectTransform& rect = button.rectTransform();
  rect.setAnchoredPosition(rect.anchoredPosition() + Vec2{0.0f, down ? -1.0f : 1.0f});
  if (down) {
    restTint = face.color();
    face.setColor({restTint.r * pressedShade, restTint.g * pressedShade, restTint.b * pressedShade, restTint.a});
    return;
  }
  // A face redrawn or retinted while pressed (a panel's new colours, an arrow's on/off state)
  // keeps what it was given.
  const Color darkened{restTint.r * pressedShade, restTint.g * pressedShade, restTint.b * pressedShade, restTint.a};
  if (face.color() == darkened) face.setColor(restTint);
}

void ButtonLook::hover(bool over) {
  isHovered = over;
  if (panel == nullptr) return;
  if (over) {
    beforeHover = panel->colours();
    const Color white = ColorUtil::white;
    lit = {ColorUtil::mix(beforeHover.primaryColor, white, hoverLift),
           ColorUtil::mix(beforeHover.secondaryColor, white, hoverLift), beforeHover.borderColor};
    panel->updateColorsAsync(lit, panel->borderRatio);
    return;
  }
  // Colours given while hovered (a chapter's, say) stay; only the lit look is taken back.
  if (panel->colours() == lit) panel->updateColorsAsync(beforeHover, panel->borderRatio);
}

}  // namespace zr

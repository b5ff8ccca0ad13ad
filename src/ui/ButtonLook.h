#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PixelPanelOptions.h"

namespace zr {

class Button;
class Canvas;
class Image;
class PixelPanelGenerator;

/// The pressed and hover looks of a button. While a touch holds it the face sits one pixel lower
/// and darker; while the desktop's mouse rests on it, a pixel-panel face is drawn lighter.
class ButtonLook final : public Component {
 public:
  /// How much of its colour a pressed face keeps.
  static constexpr float pressedShade = 0.78f;
  /// How far a hovered panel's colours move towards white.
  static constexpr float hoverLift = 0.18f;

  /// face is the button's image; panel draws it when the button is a pixel panel (none for a
  /// plain picture, which gets no hover look).
  ButtonLook(Button& button, Image& face, PixelPanelGenerator* panel) : button(button), face(face), panel(panel) {}

  bool pressed() const { return isPressed; }
  bool hovered() const { return isHovered; }

 protected:
  void onUpdate() override;

 private:
  void press(bool down);
  void hover(bool over);

  Button& button;
  Image& face;
  PixelPanelGenerator* panel;
  Color restTint{};
  PixelPanelOptions beforeHover{{}, {}, {}};
  PixelPanelOptions lit{{}, {}, {}};
  bool isPressed = false;
  bool isHovered = false;
};

}  // namespace zr

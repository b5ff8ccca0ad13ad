#pragma once

#include <functional>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace zr {

class Button;
class Image;
class Text;

/// An on/off switch of the settings screen: a button whose image shows a generated green panel
/// when on and a red one when off, with a caption. The element carries the image and the button.
class DynamicButtonController final : public Component {
 public:
  /// buttonText is the switch's caption label.
  explicit DynamicButtonController(Text& buttonText) : buttonText(buttonText) {}

  /// Draws the panels, makes onClick the button's only listener and shows text and state.
  void init(std::function<void()> onClick, const std::string& text, bool state);
  /// Shows text as the caption and the panel of state.
  void setButtonState(const std::string& text, bool state);

  const SpriteRef& onSprite() const { return buttonOnPixelSprite; }
  const SpriteRef& offSprite() const { return buttonOffPixelSprite; }
  /// The panel on show.
  SpriteRef shownSprite() const;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  Routine generateOnStart();
  void generateButtonPixelPanels();

  Text& buttonText;
  Image* buttonStateImage = nullptr;
  Button* button = nullptr;
  SpriteRef buttonOnPixelSprite;
  SpriteRef buttonOffPixelSprite;
};

}  // namespace zr

#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "ui/UseButtonState.h"

namespace zr {

class Button;
class Image;
class PixelPanelGenerator;
class Text;

/// The buy/use button of a customiser picker: the price with a coin while the item is locked,
/// "USE" once owned, "USING" while in use, on a pixel panel coloured by state. The element
/// carries the button and its pixel panel; the three faces are children.
class UseButtonController final : public Component {
 public:
  /// Told the state the button showed when it was clicked.
  using SelectCallback = std::function<void(UseButtonState)>;

  UseButtonController(Image& coinImage, Text& useButtonText, Text& buyButtonText)
      : coinImage(coinImage), useButtonText(useButtonText), buyButtonText(buyButtonText) {}

  /// Makes onSelect the button's only listener and shows the current state.
  void init(SelectCallback onSelect);
  /// Stores the state to show; affordable and cost matter in LOCKED only.
  void setState(UseButtonState state, bool affordable, int cost);

  UseButtonState state() const { return buttonState; }

 protected:
  void onCreate() override;

 private:
  void updateState();

  Image& coinImage;
  Text& useButtonText;
  Text& buyButtonText;
  Button* useButton = nullptr;
  PixelPanelGenerator* pixelPanelGenerator = nullptr;
  UseButtonState buttonState = UseButtonState::LOCKED;
  bool canAfford = false;
  int price = 0;
};

}  // namespace zr

#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "ui/MenuAction.h"

namespace zr {

class Button;
class GameObject;
class PanelAnimator;

/// The main menu: start, settings, customiser and scoreboard buttons and the carousel arrows.
/// Turns every click into a MenuAction; holds no game rules.
class MenuPanelController final : public Component {
 public:
  static constexpr std::string_view isDisplayedKey = "isDisplayed";
  static constexpr Color activeButtonColor = Color::fromBytes(255, 255, 255, 200);
  static constexpr Color unActiveButtonColor = Color::fromBytes(255, 255, 255, 80);

  MenuPanelController(PanelAnimator& animator, Button& settingButton, Button& characterCustomiserButton,
                      Button& scoreboardButton, Button& startGameButton, Button& scrollLeftButton,
                      Button& scrollRightButton, GameObject& settingsHint)
      : settingButton(settingButton),
        characterCustomiserButton(characterCustomiserButton),
        scoreboardButton(scoreboardButton),
        startGameButton(startGameButton),
        scrollLeftButton(scrollLeftButton),
        scrollRightButton(scrollRightButton),
        animator(animator),
        settingsHint(settingsHint) {}

  /// Slides the menu in and reports each button's action through menueAction. Called once per
  /// screen start; listeners added earlier stay.
  void init(MenuActionCallback menueAction);
  /// Shows the start, settings, customiser and scoreboard buttons for an owned chapter, hides
  /// them otherwise; the arrows stay so the player can browse on.
  void setLevelIsUnLocked(bool isUnlocked);
  /// Slides the menu out.
  void hide();
  /// Tints the left arrow as able to scroll or not; it stays clickable either way.
  void setScrollLeftButtonState(bool state);
  /// Tints the right arrow as able to scroll or not; it stays clickable either way.
  void setScrollRightButtonState(bool state);
  /// Shows or hides the mark beside the settings button.
  void showSettingsHint(bool visible) { settingsHint.setActive(visible); }

 private:
  static void tint(Button& arrow, bool state);

  Button& settingButton;
  Button& characterCustomiserButton;
  Button& scoreboardButton;
  Button& startGameButton;
  Button& scrollLeftButton;
  Button& scrollRightButton;
  PanelAnimator& animator;
  /// The mark beside the settings button.
  GameObject& settingsHint;
};

}  // namespace zr

/*
 * Connects six buttons to one callback and drives the panel through a single animator flag. init
 * sets the flag and adds the listeners, hide clears it. The lock state switches whole button
 * objects on or off, while the scroll state changes only an arrow's colour.
 */
#include "ui/MenuPanelController.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelAnimator.h"

namespace zr {

void MenuPanelController::init(MenuActionCallback menueAction) {
  animator.setBool(isDisplayedKey, true);
  // Each listener keeps its own copy of menueAction, because the parameter is gone once init
  // returns; report itself borrows it only during init.
  const auto report = [&menueAction](Button& button, MenuAction action) {
    button.addListener([menueAction, action] { menueAction(action); });
  };
  report(settingButton, MenuAction::START_SETTINGS);
  report(characterCustomiserButton, MenuAction::START_CHARACTER_CUSTOMISER);
  report(scoreboardButton, MenuAction::START_SCOREBOARD);
  report(startGameButton, MenuAction::START_GAME);
  report(scrollLeftButton, MenuAction::SCROLL_CHAPTER_LEFT);
  report(scrollRightButton, MenuAction::SCROLL_CHAPTER_RIGHT);
}

void MenuPanelController::setLevelIsUnLocked(bool isUnlocked) {
  for (Button* button : {&startGameButton, &settingButton, &characterCustomiserButton, &scoreboardButton})
    button->gameObject().setActive(isUnlocked);
}

void MenuPanelController::hide() { animator.setBool(isDisplayedKey, false); }

void MenuPanelController::setScrollLeftButtonState(bool state) { tint(scrollLeftButton, state); }

void MenuPanelController::setScrollRightButtonState(bool state) { tint(scrollRightButton, state); }

void MenuPanelController::tint(Button& arrow, bool state) {
  // An arrow without an Image keeps its look. The two colours are both white and differ only in
  // alpha, 200 against 80.
  if (Image* image = arrow.gameObject().getComponent<Image>())
    image->setColor(state ? activeButtonColor : unActiveButtonColor);
}

}  // namespace zr

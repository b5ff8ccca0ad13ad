#pragma once

#include <string>

#include "net/WebResponse.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace zr {

class AchievementPanelController;
class Button;
class DynamicButtonController;
class GameSettings;
class InputField;
class ScrollView;
class Text;
class WebApiClient;

/// Runs the settings screen: the music and sound switches, redeeming another player's promotion
/// code, sharing the player's own code, the maker's web site and the way back to the main screen.
class SettingsController final : public Component {
 public:
  struct Fields {
    AchievementPanelController& achievementPanelController;
    DynamicButtonController& musicStateButton;
    DynamicButtonController& soundStateButton;
    Text& enterCodeMessage;
    InputField& codeInput;
    Text& promoCodeText;
    ScrollView& contentScrollRect;
    Button& shareButton;
    WebApiClient& dataController;
  };

  /// settings gives the game's web page (shared with the code) and the maker's web site; it must
  /// outlive the screen's web requests.
  SettingsController(Fields fields, const GameSettings& settings) : fields(fields), settings(settings) {}

  /// Shows "ON" and the green panel for true, "OFF" and the red one for false.
  void setDynamicButtonState(DynamicButtonController& dynamicButton, bool state);
  /// Saves the profile and returns to the main screen through the boot loader.
  void startMain();
  /// Checks the typed code and sends it for redemption.
  void checkPromotionCode();
  /// Offers the player's own code with the game's web page to the share sheet.
  void share();
  /// Opens the maker's web site in the browser.
  void onWebsiteButtonClicked();

  /// True while a redemption waits for its web answer.
  bool isRedeeming() const { return redeeming; }

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  Routine startScreen();
  void toggleMusic();
  void toggleSound();
  void onPromotionCodeResponse(WebResponse response);
  void onPromotionCodeEntered();

  Fields fields;
  const GameSettings& settings;
  bool redeeming = false;
};

}  // namespace zr

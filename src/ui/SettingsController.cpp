/*
 * Connects the settings widgets to the player's profile, which the WebApiClient in
 * fields.dataController holds. The widgets are filled once, at the end of the first frame, after
 * init() has made the profile available. The switches then change that profile in place, and
 * startMain() saves it on the way out. Redeeming a code is asynchronous: checkPromotionCode() does
 * the local checks and sends the code, and onPromotionCodeResponse() finishes the job, with the
 * redeeming flag held in between.
 */
#include "ui/SettingsController.h"

#include <algorithm>
#include <cctype>

#include "data/GameSettings.h"
#include "net/GameUtil.h"
#include "net/WebApiClient.h"
#include "platform/core/Services.h"
#include "platform/device/ShareService.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "ui/AchievementPanelController.h"
#include "ui/DynamicButtonController.h"

namespace zr {

namespace {

constexpr int promoCodeLength = 6;

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char can give for the bytes of non-ASCII text.
std::string toLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string toUpper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

void SettingsController::onStart() { startRoutine(startScreen()); }

void SettingsController::onUpdate() {
  // Escape is the desktop's back key.
  if (services().input.wasKeyPressed(Key::Escape)) startMain();
}

Routine SettingsController::startScreen() {
  co_await endOfFrame();
  // Must come before anything that reads playerData. Until this point the pointer may be null,
  // which is why checkPromotionCode() and share() test it.
  fields.dataController.init();
  const PlayerData& profile = *fields.dataController.playerData;
  // The text given to init() does not decide what the player reads, as setDynamicButtonState()
  // follows at once. With soundState true, the sound switch is given "OFF" here and "ON" by the
  // next call.
  fields.musicStateButton.init([this] { toggleMusic(); }, "ON", profile.musicState);
  setDynamicButtonState(fields.musicStateButton, profile.musicState);
  fields.soundStateButton.init([this] { toggleSound(); }, "OFF", profile.soundState);
  setDynamicButtonState(fields.soundStateButton, profile.soundState);
  if (profile.hasEnteredPromotion) fields.enterCodeMessage.setText("Already entered a Promotion-Code");
  fields.promoCodeText.setText(toUpper(profile.promoCode));
  fields.shareButton.addListener([this] { share(); });
  fields.contentScrollRect.setNormalizedPosition(1.0f);
}

void SettingsController::setDynamicButtonState(DynamicButtonController& dynamicButton, bool state) {
  dynamicButton.setButtonState(state ? "ON" : "OFF", state);
}

// Needs no null check on playerData, because startScreen() installs this callback only after the
// profile is there. The same holds for toggleSound().
void SettingsController::toggleMusic() {
  PlayerData& profile = *fields.dataController.playerData;
  profile.musicState = !profile.musicState;
  setDynamicButtonState(fields.musicStateButton, profile.musicState);
}

void SettingsController::toggleSound() {
  PlayerData& profile = *fields.dataController.playerData;
  profile.soundState = !profile.soundState;
  setDynamicButtonState(fields.soundStateButton, profile.soundState);
}

void SettingsController::startMain() {
  fields.dataController.savePlayerData();
  GameUtil::startMain(services().screens);
}

void SettingsController::checkPromotionCode() {
  // Before the profile is loaded there is nothing to check against; while an answer is awaited a
  // second submission would risk paying the reward twice.
  if (!fields.dataController.playerData || redeeming) return;
  const PlayerData& profile = *fields.dataController.playerData;
  fields.enterCodeMessage.setText("Checking...");
  if (profile.hasEnteredPromotion) {
    fields.enterCodeMessage.setText("You have already entered a Promotion-Code");
    return;
  }
  const std::string enteredCode = fields.codeInput.text();
  // Counts UTF-16 units, not bytes: six characters with one "é" among them take 7 bytes in UTF-8
  // but still count as 6. Only the length is tested here, not which characters were typed.
  if (utf8::utf16Length(enteredCode) != promoCodeLength) {
    fields.enterCodeMessage.setText("Your Promotion-Code must have 6 digits");
    return;
  }
  // Case is ignored, so a player whose code is "abc123" is also stopped when typing "ABC123".
  if (toLower(enteredCode) == toLower(profile.promoCode)) {
    fields.enterCodeMessage.setText("You can't use your own code");
    return;
  }
  // Set before the request goes out, so that an answer arriving during the call itself can clear
  // it. Set afterwards, it would then stay true and block further tries.
  redeeming = true;
  fields.dataController.usePromotionCode(enteredCode,
                                         [this](WebResponse response) { onPromotionCodeResponse(response); });
}

void SettingsController::onPromotionCodeResponse(WebResponse response) {
  // Cleared before the switch, so each kind of answer, the default case included, lets the player
  // submit again.
  redeeming = false;
  switch (response) {
    case WebResponse::INVALID_DATA:
      fields.enterCodeMessage.setText("Promotion code not valid");
      fields.codeInput.setText("");
      return;
    case WebResponse::SUCCESS:
      onPromotionCodeEntered();
      fields.enterCodeMessage.setText("Reward successfully unlocked!");
      return;
    default:
      // No connection or a server failure: "Checking..." stays up and the code stays typed, so
      // the player can submit it again.
      return;
  }
}

// The notice and the credit use the same constant, so the amount shown is the amount added.
void SettingsController::onPromotionCodeEntered() {
  fields.achievementPanelController.showAchievement(
      {WebApiClient::promotionReward, "Entered a Promotion-code!", 2, nullptr});
  fields.dataController.addCoins(WebApiClient::promotionReward);
}

void SettingsController::share() {
  if (!fields.dataController.playerData) return;
  const std::string text = "Play Zephyrun and use my Promotion-Code " +
                           toUpper(fields.dataController.playerData->promoCode) + " \n" + settings.linktreeUrl;
  services().share.shareText(text);
}

void SettingsController::onWebsiteButtonClicked() { services().browser.openUrl(settings.fernlabUrl); }

}  // namespace zr

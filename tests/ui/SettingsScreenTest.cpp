// The settings screen as the game builds it: switches, promotion codes, sharing, the web site and
// the way back, driven through its controls with fake web, share and browser services.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "data/ConstUtil.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "pixelui/ColorUtil.h"
#include "platform/assets/PngIo.h"
#include "platform/render/Display.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "support/FrameProbe.h"
#include "support/ScreenFixture.h"
#include "support/TestServices.h"
#include "ui/AchievementPanelController.h"
#include "ui/DynamicButtonController.h"
#include "ui/SettingsController.h"

namespace zr {
namespace {

// Its host is the one put into apiUrl in the fixture settings, so a change to one needs the same
// change in the other. The percent-encoded code is appended directly after the equals sign.
constexpr const char* redeemUrl = "http://api.test/usePromocode?promocode=";

// A test first calls open(), then works the controls by object name and reads the result from
// labels, from the records of the fake services or from stored(). Nothing may be looked up before
// open(), because the lookups need a loaded screen.
class SettingsScreenTest : public ScreenFixture, public testing::Test {
 protected:
  // Starts from the defaults and replaces three addresses, so that the expected URLs and share
  // text below can be spelled out exactly.
  GameSettings settings = [] {
    GameSettings s = GameSettings::defaults();
    s.apiUrl = "http://api.test";
    s.linktreeUrl = "https://zephyrun.test/links";
    s.fernlabUrl = "https://fernlab.test";
    return s;
  }();

  // Sets the name and the code and leaves the rest at the PlayerData defaults. The tests lean on
  // those: both switches on, no coins and no redeemed code.
  static PlayerData profile(const std::string& promoCode = "ab12cd") {
    PlayerData p;
    p.username = "Ada";
    p.promoCode = promoCode;
    return p;
  }

  /// Opens the settings screen on a stored profile and runs until it has started.
  void open(const PlayerData& stored) {
    // The profile must be stored before the screen loads, since the screen takes its starting
    // state from it. Inside this method the parameter hides the stored() helper that the tests use
    // to read the saved profile back.
    storeProfile(stored);
    env.screens.setTable(buildScreenTable(env.services, settings));
    env.screens.loadScreen(ConstUtil::SETTINGS_SCENE);
    env.screens.endFrame();
    env.runFrames(2);
  }

  const std::string& text(const std::string& name) { return label(name).text(); }
  // The component pointer is dereferenced directly, so the object must exist and carry an
  // InputField.
  InputField& codeInput() { return *object("CodeInput").getComponent<InputField>(); }
  DynamicButtonController& dynamicButton(const std::string& name) {
    return *object(name).getComponent<DynamicButtonController>();
  }
  const std::string& message() { return text("EnterCodeMessage"); }

  /// Types code and submits it.
  void redeem(const std::string& code) {
    // The typed text stays in the field afterwards, which is why several tests resubmit with a
    // click alone.
    codeInput().setText(code);
    button("CheckCodeButton").click();
  }
  // The code must already be percent-encoded, because it is joined to the URL unchanged. Just the
  // status is filled in, so it alone tells one prepared answer from another.
  void answerRedeem(const std::string& encodedCode, long status) {
    HttpResponse response;
    response.statusCode = status;
    env.http.respond(redeemUrl + encodedCode, response);
  }
};

struct SwitchCase {
  bool musicState;
  bool soundState;
};

class SettingsSwitchStartTest : public SettingsScreenTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitchStartTest, EachSwitchShowsItsStoredState) {
  PlayerData p = profile();
  p.musicState = GetParam().musicState;
  p.soundState = GetParam().soundState;
  open(p);
  const struct {
    const char* name;
    bool state;
  } switches[] = {{"MusicStateButton", p.musicState}, {"SoundStateButton", p.soundState}};
  // The caption is a separate object named after its control, for example "MusicStateButton
  // Caption".
  for (const auto& s : switches) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(text(std::string(s.name) + " Caption"), s.state ? "ON" : "OFF");
    DynamicButtonController& control = dynamicButton(s.name);
    // Without this check two null sprites would compare equal below and the test would pass with
    // nothing shown.
    ASSERT_NE(control.shownSprite(), nullptr);
    EXPECT_EQ(control.shownSprite(), s.state ? control.onSprite() : control.offSprite());
    // A second listener would flip the switch twice per click and leave it where it was.
    EXPECT_EQ(button(s.name).listenerCount(), 1);
  }
}

// The two mixed rows matter most: they fail if a switch reads the other one's field, which equal
// states would hide.
INSTANTIATE_TEST_SUITE_P(States, SettingsSwitchStartTest,
                         testing::Values(SwitchCase{true, true}, SwitchCase{false, true}, SwitchCase{true, false},
                                         SwitchCase{false, false}));

TEST_F(SettingsScreenTest, StartShowsTheOwnCodeInCapitalsAtTheTopOfTheContent) {
  open(profile("ab12cd"));
  EXPECT_EQ(text("PromoCodeText"), "AB12CD");
  EXPECT_EQ(message(), "");
  // Position 1 is the top of the content and 0 the bottom.
  EXPECT_FLOAT_EQ(object("ContentScrollRect").getComponent<ScrollView>()->normalizedPosition(), 1.0f);
  EXPECT_EQ(button("ShareButton").listenerCount(), 1);
}

TEST_F(SettingsScreenTest, StartTellsAPlayerWhoRedeemedBefore) {
  PlayerData p = profile();
  p.hasEnteredPromotion = true;
  open(p);
  // This text differs from the refusal given on submitting, which begins with "You have already
  // entered".
  EXPECT_EQ(message(), "Already entered a Promotion-Code");
}

// Names the control to click, the key it is saved under in the profile, and the state expected
// after that many clicks. Both switches start on, so one click gives false and two give true
// again.
struct SwitchPersistCase {
  const char* control;
  const char* field;
  int clicks;
  bool saved;
};

class SettingsSwitchPersistTest : public SettingsScreenTest, public testing::WithParamInterface<SwitchPersistCase> {};

TEST_P(SettingsSwitchPersistTest, LeavingThroughBackSavesTheSwitchAndShowsTheBootLoader) {
  const SwitchPersistCase& c = GetParam();
  open(profile());
  for (int i = 0; i < c.clicks; ++i) button(c.control).click();
  EXPECT_EQ(text(std::string(c.control) + " Caption"), c.saved ? "ON" : "OFF");
  button("BackButton").click();
  // The save is checked straight after the click, while the change of screen is checked one frame
  // later.
  EXPECT_EQ(stored()[c.field], c.saved);
  env.runFrame();
  EXPECT_EQ(env.screens.currentIndex(), ConstUtil::LOAD_MAIN_SCENE);
}

INSTANTIATE_TEST_SUITE_P(Clicks, SettingsSwitchPersistTest,
                         testing::Values(SwitchPersistCase{"MusicStateButton", "musicState", 1, false},
                                         SwitchPersistCase{"MusicStateButton", "musicState", 2, true},
                                         SwitchPersistCase{"SoundStateButton", "soundState", 1, false},
                                         SwitchPersistCase{"SoundStateButton", "soundState", 2, true}));

TEST_F(SettingsScreenTest, SwitchingOneLeavesTheOtherAlone) {
  open(profile());
  button("MusicStateButton").click();
  button("BackButton").click();
  // Both start as true, so a click that touched the wrong field or both fields would show up in
  // this pair of checks.
  EXPECT_EQ(stored()["musicState"], false);
  EXPECT_EQ(stored()["soundState"], true);
}

TEST_F(SettingsScreenTest, TheGhostSwitchIsStoredBesideTheProfileAtOnce) {
  open(profile());
  EXPECT_EQ(text("GhostStateButton Caption"), "ON") << "on until switched off";
  // Keeps the raw profile text, so that any rewrite with different content is noticed, not just a
  // changed switch.
  const std::string before = env.preferences.getString("playerData").value_or("");
  button("GhostStateButton").click();
  EXPECT_EQ(text("GhostStateButton Caption"), "OFF");
  // The state is kept as the text "0" or "1" under its own key. A missing key fails the comparison
  // too.
  EXPECT_EQ(env.preferences.getString("ghostShown"), "0");
  EXPECT_EQ(env.preferences.getString("playerData").value_or(""), before) << "not in the profile";
  button("GhostStateButton").click();
  EXPECT_EQ(env.preferences.getString("ghostShown"), "1");

  // A new settings screen shows what was stored.
  button("GhostStateButton").click();
  // Opening stores a fresh profile but leaves the ghost key alone. The switch was left off, the
  // opposite of its default, so a screen that ignored the stored value would show "ON".
  open(profile());
  EXPECT_EQ(text("GhostStateButton Caption"), "OFF");
  EXPECT_EQ(button("GhostStateButton").listenerCount(), 1);
}

struct LocalCheckCase {
  bool hasEnteredPromotion;
  const char* typed;
  const char* message;
};

class SettingsCodeCheckTest : public SettingsScreenTest, public testing::WithParamInterface<LocalCheckCase> {};

// No answer is prepared here, and the empty request list shows that the refusal was decided on the
// device.
TEST_P(SettingsCodeCheckTest, RefusesWithoutAsking) {
  const LocalCheckCase& c = GetParam();
  PlayerData p = profile("ab12cd");
  p.hasEnteredPromotion = c.hasEnteredPromotion;
  open(p);
  redeem(c.typed);
  EXPECT_EQ(message(), c.message);
  EXPECT_TRUE(env.http.requestedUrls().empty());
}

// The order of the checks shows in the first row: an empty code is also too short, yet the earlier
// redemption is what gets reported. The last two rows show that the own code is recognised
// whatever its case.
INSTANTIATE_TEST_SUITE_P(Codes, SettingsCodeCheckTest,
                         testing::Values(LocalCheckCase{true, "", "You have already entered a Promotion-Code"},
                                         LocalCheckCase{true, "XY34ZW", "You have already entered a Promotion-Code"},
                                         LocalCheckCase{false, "abcde", "Your Promotion-Code must have 6 digits"},
                                         LocalCheckCase{false, "abcdefg", "Your Promotion-Code must have 6 digits"},
                                         LocalCheckCase{false, "", "Your Promotion-Code must have 6 digits"},
                                         // Five characters, six bytes: the length counts characters.
                                         LocalCheckCase{false, "abcd\xc3\xa9",
                                                        "Your Promotion-Code must have 6 digits"},
                                         LocalCheckCase{false, "AB12CD", "You can't use your own code"},
                                         LocalCheckCase{false, "aB12cD", "You can't use your own code"}));

TEST_F(SettingsScreenTest, SixCharactersOfAnyKindAreSentAsTyped) {
  // The characters & and = must arrive as %26 and %3D, or they would split the query. In the last
  // case four letters count one each and the emoji two, which makes six, although the text is
  // eight bytes long. Its literal is broken before "cd" because c and d are hex digits and would
  // be read as part of the \x80 escape.
  const struct {
    const char* typed;
    const char* encoded;
  } cases[] = {{"qwerty", "qwerty"},
               {"QW&1=2", "QW%261%3D2"},
               // Four characters, one of them beyond the basic plane, count as six.
               {"ab\xf0\x9f\x9a\x80"
                "cd",
                "ab%F0%9F%9A%80cd"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    open(profile());
    // Requests pile up across the loop, so each case is measured against the count before its own
    // submission.
    const std::size_t before = env.http.requestedUrls().size();
    redeem(c.typed);
    EXPECT_EQ(message(), "Checking...");
    ASSERT_EQ(env.http.requestedUrls().size(), before + 1);
    EXPECT_EQ(env.http.requestedUrls().back(), std::string(redeemUrl) + c.encoded);
  }
}

struct AnswerCase {
  long status;
  const char* message;
  const char* inputAfter;
  int coins;
  bool hasEnteredPromotion;
};

class SettingsRedeemAnswerTest : public SettingsScreenTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(SettingsRedeemAnswerTest, TheAnswerDecidesMessageInputAndReward) {
  const AnswerCase& c = GetParam();
  PlayerData p = profile();
  // A starting balance other than zero proves that the reward is added: 7 + 100 = 107, where
  // overwriting would give 100.
  p.coins = 7;
  open(p);
  // The answer is set up before the click, so it is ready when the request goes out.
  answerRedeem("XY34ZW", c.status);
  redeem("XY34ZW");
  env.runFrames(3);
  EXPECT_EQ(message(), c.message);
  EXPECT_EQ(codeInput().text(), c.inputAfter);
  // Back is not pressed here, so the coins and the flag must have been saved when the answer was
  // handled.
  EXPECT_EQ(stored()["coins"], c.coins);
  EXPECT_EQ(stored()["hasEnteredPromotion"], c.hasEnteredPromotion);
  auto& notices = *object("AchievementPanel").getComponent<AchievementPanelController>();
  if (c.status == 200) {
    // Stops the test here if there is no notice, since the lines below dereference it.
    ASSERT_TRUE(notices.current().has_value());
    EXPECT_EQ(notices.current()->coinAmount, 100);
    EXPECT_EQ(notices.current()->title, "Entered a Promotion-code!");
    EXPECT_EQ(notices.current()->showDuration, 2);
    EXPECT_EQ(notices.current()->customIcon, nullptr);
  } else {
    EXPECT_FALSE(notices.current().has_value());
    EXPECT_EQ(notices.queuedCount(), 0);
  }
}

// Status 200 pays and keeps the typed code, and 421 clears the field. A 500 or no answer changes
// neither the message nor the profile, so "Checking..." stays up.
INSTANTIATE_TEST_SUITE_P(Statuses, SettingsRedeemAnswerTest,
                         testing::Values(AnswerCase{200, "Reward successfully unlocked!", "XY34ZW", 107, true},
                                         AnswerCase{421, "Promotion code not valid", "", 7, false},
                                         AnswerCase{500, "Checking...", "XY34ZW", 7, false},
                                         // No answer from the server at all.
                                         AnswerCase{0, "Checking...", "XY34ZW", 7, false}));

TEST_F(SettingsScreenTest, OfflineSendsNothingAndKeepsCheckingShown) {
  open(profile());
  // The connection is cut after the screen has opened, so the submission itself has to notice it.
  env.reachability.set(NetworkReachability::NotReachable);
  redeem("XY34ZW");
  env.runFrames(2);
  EXPECT_EQ(message(), "Checking...");
  EXPECT_EQ(codeInput().text(), "XY34ZW");
  EXPECT_TRUE(env.http.requestedUrls().empty());
  EXPECT_TRUE(env.logs.contains("No connection"));
  // Back online the same code can be submitted again.
  env.reachability.set(NetworkReachability::ReachableViaLocalAreaNetwork);
  // The field still holds the code, so clicking again is enough. The success below also shows that
  // the offline try did not leave the screen waiting for an answer.
  answerRedeem("XY34ZW", 200);
  button("CheckCodeButton").click();
  env.runFrames(2);
  EXPECT_EQ(message(), "Reward successfully unlocked!");
}

TEST_F(SettingsScreenTest, ASecondSubmissionWhileWaitingIsNotSentAndPaysOnce) {
  open(profile());
  answerRedeem("XY34ZW", 200);
  redeem("XY34ZW");
  // No frame has run since the first click, so the first request is still pending. Paying twice
  // would leave 200 coins instead of 100.
  button("CheckCodeButton").click();
  env.runFrames(3);
  EXPECT_EQ(env.http.requestedUrls().size(), 1u);
  EXPECT_EQ(stored()["coins"], 100);
  // Once redeemed, every further try is refused locally.
  button("CheckCodeButton").click();
  EXPECT_EQ(message(), "You have already entered a Promotion-Code");
  EXPECT_EQ(env.http.requestedUrls().size(), 1u);
}

TEST_F(SettingsScreenTest, AFailedAnswerLetsThePlayerTryAgain) {
  open(profile());
  answerRedeem("XY34ZW", 500);
  redeem("XY34ZW");
  env.runFrames(2);
  // Takes the place of the 500 prepared for the same URL. The count of two requests below shows
  // that the failed answer ended the waiting state.
  answerRedeem("XY34ZW", 200);
  button("CheckCodeButton").click();
  env.runFrames(2);
  EXPECT_EQ(env.http.requestedUrls().size(), 2u);
  EXPECT_EQ(message(), "Reward successfully unlocked!");
}

TEST_F(SettingsScreenTest, ShareOffersTheOwnCodeInCapitalsAndTheGamesWebPage) {
  open(profile("ab12cd"));
  button("ShareButton").click();
  ASSERT_EQ(env.share.sharedTexts().size(), 1u);
  // The space before the line break is part of the expected text.
  EXPECT_EQ(env.share.sharedTexts().front(),
            "Play Zephyrun and use my Promotion-Code AB12CD \nhttps://zephyrun.test/links");
}

TEST_F(SettingsScreenTest, TheWebsiteButtonOpensTheMakersSite) {
  open(profile());
  button("WebsiteButton").click();
  EXPECT_EQ(env.browser.openedUrls(), std::vector<std::string>{"https://fernlab.test"});
  EXPECT_TRUE(env.share.sharedTexts().empty());
}

TEST_F(SettingsScreenTest, SwitchFramesAreHalfAPercentOfTheScreenHeight) {
  // Resized before opening, so that the switch sprites are made for a height of 1920.
  env.services.display.resize(1080, 1920);
  open(profile());
  const auto& texture = *dynamicButton("MusicStateButton").onSprite()->texture;
  // The middle row keeps clear of the top and bottom frame and of the corners.
  const int middle = texture.height() / 2;
  // 1920 × 0.005 = 9.6, drawn as 10 pixels of frame and then the fill.
  EXPECT_EQ(texture.pixel(9, middle), Color32::from(ColorUtil::onButton.borderColor));
  // Columns count from 0, so 9 is the last of the ten frame columns and 10 the first of the fill.
  EXPECT_EQ(texture.pixel(10, middle), Color32::from(ColorUtil::onButton.primaryColor));
}

TEST_F(SettingsScreenTest, Screenshot) {
  PlayerData p = profile("ab12cd");
  // One switch on and one off put both panel colours into the same picture.
  p.soundState = false;
  open(p);
  // Three characters are refused locally, so the picture includes a message and the later
  // redemption is still allowed.
  redeem("abc");
  env.runFrames(2);
  const Texture frame = env.captureFrame();
  const auto path = std::filesystem::path(testing::TempDir()) / "settings_screen.png";
  EXPECT_TRUE(savePng(frame, path)) << path;
  // The switches show their panels: green for music on, red for sound off.
  const auto centre = [&](const std::string& name) {
    // Despite its name this samples near the left edge, 20 pixels in and at half height, which is
    // past the frame and away from the caption in the middle.
    const Rect r = object(name).getComponent<RectTransform>()->rect();
    return frame.pixel(static_cast<int>(r.x + 20.0f), static_cast<int>(r.y + r.height / 2.0f));
  };
  EXPECT_EQ(centre("MusicStateButton"), Color32::from(ColorUtil::onButton.primaryColor));
  EXPECT_EQ(centre("SoundStateButton"), Color32::from(ColorUtil::offButton.primaryColor));

  // Scrolled to the maker's web site while the reward notice is up.
  answerRedeem("XY34ZW", 200);
  redeem("XY34ZW");
  object("ContentScrollRect").getComponent<ScrollView>()->setNormalizedPosition(0.0f);
  env.runFrames(90);
  const auto scrolled = std::filesystem::path(testing::TempDir()) / "settings_screen_scrolled.png";
  // A new capture is needed, because the first one still holds the picture from before scrolling.
  const Texture bottom = env.captureFrame();
  EXPECT_TRUE(savePng(bottom, scrolled)) << scrolled;
  // At the bottom the maker's button and the player's own code are in view, and the back button stays.
  const FrameProbe probe(bottom);
  EXPECT_TRUE(probe.showsImage(object("WebsiteButton")));
  EXPECT_TRUE(probe.showsText(object("WebsiteButton Caption")));
  EXPECT_TRUE(probe.showsText(object("PromoCodeText")));
  EXPECT_TRUE(probe.showsImage(object("BackButton")));
}

}  // namespace
}  // namespace zr

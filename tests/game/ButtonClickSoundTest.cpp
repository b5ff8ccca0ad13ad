// Every button of every screen clicks, while the profile's sound is on; purchases sound their
// coins instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainScreenFixture.h"
#include "platform/audio/AudioSource.h"

namespace zr {
namespace {

struct ClickCase {
  const char* label;
  int screen;
  std::vector<std::string> before;  // clicked first, to reach the state the case needs
  std::string button;
  bool soundOn;
  bool clicks;
  const char* otherSound;  // an audio object that must be playing instead, or nullptr
};

class ButtonClickSoundTest : public testing::TestWithParam<ClickCase>, public MainScreenBoot {
 protected:
  // Looked up again on each call, so no reference is kept across the screen change inside the
  // test.
  AudioSource& clickAudio() { return *object("ClickAudio").getComponent<AudioSource>(); }
};

TEST_P(ButtonClickSoundTest, AButtonClicksUnlessSoundIsOffOrItSoundsItsPurchase) {
  const ClickCase& c = GetParam();
  PlayerData profile = registered();
  // Enough coins for the purchase cases. The profile has to be stored before the boot, which is
  // when the game reads it.
  profile.coins = 5000;
  profile.soundState = c.soundOn;
  storeProfile(profile);
  bootToMain();
  if (c.screen != ConstUtil::MAIN_SCENE) {
    env.screens.loadScreen(c.screen);
    env.screens.endFrame();
    env.runFrames(3);
  }
  for (const std::string& step : c.before) {
    click(step);
    // A scroll started by the step must come to rest before the next click; the purchase cases
    // depend on the chapter or character it leads to.
    waitForCarouselGlide();
  }
  // Silences whatever the boot and the steps before started. Without this, a click still sounding
  // from ScrollRightButton would make the BuyButton case look as if the purchase had clicked too.
  clickAudio().stop();
  // A source without a clip could not play, and the cases that expect silence would then pass for
  // the wrong reason.
  ASSERT_NE(clickAudio().clip(), nullptr);

  click(c.button);
  EXPECT_EQ(clickAudio().isPlaying(), c.clicks);
  if (c.otherSound) {
    EXPECT_TRUE(object(c.otherSound).getComponent<AudioSource>()->isPlaying()) << c.otherSound;
  }
}

// The two sound switch cases show that the setting before the press decides: switching off from on
// still clicks, switching on from off stays silent. UsePlayerButton appears in two roles: its
// first press buys the character and sounds the coins, while a second press on the now owned
// character is an ordinary click.
INSTANTIATE_TEST_SUITE_P(
    Screens, ButtonClickSoundTest,
    testing::Values(
        ClickCase{"MenuButton", ConstUtil::MAIN_SCENE, {}, "SettingButton", true, true, nullptr},
        ClickCase{"MenuButtonSoundOff", ConstUtil::MAIN_SCENE, {}, "SettingButton", false, false, nullptr},
        ClickCase{"CarouselArrow", ConstUtil::MAIN_SCENE, {}, "ScrollRightButton", true, true, nullptr},
        ClickCase{"ChapterPurchase",
                  ConstUtil::MAIN_SCENE,
                  {"ScrollRightButton"},
                  "BuyButton",
                  true,
                  false,
                  "UnlockChapterPanel"},
        ClickCase{"SoundSwitchTurnedOff", ConstUtil::SETTINGS_SCENE, {}, "SoundStateButton", true, true, nullptr},
        ClickCase{"SoundSwitchTurnedOn", ConstUtil::SETTINGS_SCENE, {}, "SoundStateButton", false, false, nullptr},
        ClickCase{"SettingsBack", ConstUtil::SETTINGS_SCENE, {}, "BackButton", true, true, nullptr},
        ClickCase{"PickerArrow", ConstUtil::CHARACTER_CUSTOMISER_SCENE, {}, "PlayerNext", true, true, nullptr},
        ClickCase{"PickerPurchase",
                  ConstUtil::CHARACTER_CUSTOMISER_SCENE,
                  {"PlayerNext"},
                  "UsePlayerButton",
                  true,
                  false,
                  "Canvas"},
        ClickCase{"PickerUseAfterPurchase",
                  ConstUtil::CHARACTER_CUSTOMISER_SCENE,
                  {"PlayerNext", "UsePlayerButton"},
                  "UsePlayerButton",
                  true,
                  true,
                  nullptr},
        ClickCase{"ScoreboardBack", ConstUtil::SCOREBOARD_SCENE, {}, "BackButton", true, true, nullptr}),
    [](const testing::TestParamInfo<ClickCase>& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace zr

// The play preferences on the screens they change: the settings screen's switches, thrust that
// toggles from the press that starts the run, panels that appear without sliding, larger text.
#include <gtest/gtest.h>

#include <string>

#include "MainScreenFixture.h"
#include "data/PlayPreferences.h"
#include "field/PlayerController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/DynamicButtonController.h"

namespace zr {
namespace {

class PlayPreferencesScreenTest : public MainScreenFixture {
 protected:
  // Preferences and profile are both written before the boot, so the main screen comes up with
  // them already in place.
  void bootWith(const PlayPreferences& preferences) {
    preferences.save(env.preferences);
    storeProfile(registered());
    bootToMain();
  }
  // Loads afresh from the stored preferences, so a comparison proves what was written and not just
  // what a caption shows.
  PlayPreferences stored() { return PlayPreferences::load(env.preferences, env.log); }
  PlayerController& character() { return *object("Player").getComponent<PlayerController>(); }
  void openSettings() {
    env.screens.loadScreen(ConstUtil::SETTINGS_SCENE);
    env.screens.endFrame();
    env.runFrames(3);
  }
  const std::string& caption(const std::string& button) { return text(button + " Caption").text(); }
};

TEST_F(PlayPreferencesScreenTest, TheSwitchesStoreEachChangeBesideTheProfile) {
  bootWith({});
  // The raw profile text is kept from before the first click and compared after the last one.
  const std::string profile = env.preferences.getString("playerData").value_or("");
  openSettings();
  EXPECT_EQ(caption("ThrustModeButton"), "HOLD");
  EXPECT_EQ(caption("ReducedMotionButton"), "OFF");
  EXPECT_EQ(caption("LargerTextButton"), "OFF");
  Canvas& canvas = *env.scene().findComponent<Canvas>();
  EXPECT_EQ(canvas.textStep(), 0);

  click("ThrustModeButton");
  // The fields stand in the order thrust toggle, reduced motion, larger text, so the clicks below
  // lead from one true to three.
  EXPECT_EQ(stored(), (PlayPreferences{true, false, false}));
  EXPECT_EQ(caption("ThrustModeButton"), "TOGGLE");
  click("ReducedMotionButton");
  click("LargerTextButton");
  EXPECT_EQ(stored(), (PlayPreferences{true, true, true}));
  // Larger text shows at once on this screen.
  EXPECT_EQ(canvas.textStep(), 1);
  // A second click switches back off and leaves the other two alone: true, true, true becomes
  // true, false, true.
  click("ReducedMotionButton");
  EXPECT_EQ(stored(), (PlayPreferences{true, false, true}));
  EXPECT_EQ(env.preferences.getString("playerData").value_or(""), profile);

  // The next visit shows what was stored.
  openSettings();
  EXPECT_EQ(caption("ThrustModeButton"), "TOGGLE");
  EXPECT_EQ(caption("ReducedMotionButton"), "OFF");
  EXPECT_EQ(caption("LargerTextButton"), "ON");
  // The canvas is looked up again because the earlier reference belongs to the scene of the first
  // visit.
  EXPECT_EQ(env.scene().findComponent<Canvas>()->textStep(), 1);
}

struct StartCase {
  const char* label;
  bool toggle;
  bool byButton;
  // Letting go ends held thrust, while toggled thrust stays on until the next press.
  bool flyingAfterRelease;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ThrustModeStart : public testing::WithParamInterface<StartCase>, public PlayPreferencesScreenTest {};

TEST_P(ThrustModeStart, ThePressThatStartsTheRunTurnsToggledThrustOn) {
  const StartCase& c = GetParam();
  bootWith({c.toggle, false, false});
  if (c.byButton) {
    // Down and up within one frame, as a quick tap, on the menu once it has slid in.
    env.runFrames(90);
    const Rect r = RectTransform::require(object("StartGameButton")).rect();
    const Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    env.events.push({InputEvent::Type::TouchDown, Key::Space, 0, at, {}});
    env.events.push({InputEvent::Type::TouchUp, Key::Space, 0, at, {}});
    env.runFrame();
  } else {
    // Unlike the tap, press and release fall on either side of a frame, so the press is handled
    // before the key goes up.
    key(Key::Space, true);
    env.runFrame();
    key(Key::Space, false);
  }
  env.runFrames(3);
  ASSERT_EQ(game().getGameState(), GameState::PLAYING);
  EXPECT_EQ(character().flying(), c.flyingAfterRelease);
  // Only toggled thrust is on at this point, so only there must one more press turn it off.
  if (!c.toggle) return;
  key(Key::Space, true);
  env.runFrame();
  EXPECT_FALSE(character().flying());
}

// The labels become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Modes, ThrustModeStart,
                         testing::Values(StartCase{"HoldBySpace", false, false, false},
                                         StartCase{"ToggleBySpace", true, false, true},
                                         StartCase{"ToggleByTheStartButton", true, true, true}),
                         [](const testing::TestParamInfo<StartCase>& param) { return std::string(param.param.label); });

TEST_F(PlayPreferencesScreenTest, WithReducedMotionPanelsAreThereOrGoneWithoutSliding) {
  for (const bool reducedMotion : {false, true}) {
    SCOPED_TRACE(reducedMotion);
    bootWith({false, reducedMotion, false});
    // The menu needs time to slide in when motion is not reduced; both rounds must start from a
    // progress of 1.
    env.runFrames(90);
    PanelAnimator& menu = *object("MenuPanel").getComponent<PanelAnimator>();
    ASSERT_EQ(menu.progress(), 1.0f);
    button("StartGameButton").click();
    // A single frame tells the modes apart: a sliding panel is still more than half in, a reduced
    // one is already at 0.
    env.runFrame();
    if (reducedMotion)
      EXPECT_EQ(menu.progress(), 0.0f);
    else
      EXPECT_GT(menu.progress(), 0.5f);
  }
}

}  // namespace
}  // namespace zr

// The in-run panels and the game-over panel on a bare canvas, on a clock of sixteenth-second frames
// so that the times of shows and hides can be named exactly.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/GameSettings.h"
#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelGenerator.h"
#include "platform/core/Time.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelAnimator.h"
#include "platform/ui/Text.h"
#include "support/TestServices.h"
#include "ui/AchievementPanelController.h"
#include "ui/CoinPanelController.h"
#include "ui/GameoverPanelController.h"
#include "ui/ScorePanelController.h"
#include "ui/UiKit.h"

namespace zr {
namespace {

// A power of two, so that the clock adds up exactly; the engine clamps frames above 0.1 s.
constexpr double frameTime = 0.0625;

// Common ground for the panel tests. Members are built in declaration order, so the environment
// exists before the scene is taken from it and the scene before the canvas. The members of derived
// fixtures come after these and can rely on them in their own initialisers; moving one of these
// lines up would make it use an unbuilt object.
class HudTest : public testing::Test {
 protected:
  TestServices env{frameTime, 1, ZR_TEST_BUILD_CONTENT_DIR};
  Scene& scene = env.scene();
  GameObject& canvas = UiKit::canvas(scene, "Canvas");

  // The clock is a float, and sixteenths of a second are exact in it at these sizes, so tests may
  // compare times with EXPECT_EQ.
  float now() const { return env.time.time; }
  /// Runs frames until the game clock has reached t.
  void runUntil(float t) {
    while (now() < t) env.runFrame();
  }
  // Reads the animator's flag, which changes as soon as a panel is told to show or hide; it does
  // not tell whether the slide has finished. The panel's object must carry a PanelAnimator, since
  // the pointer is used unchecked.
  static bool displayed(const Component& panel) {
    return panel.gameObject().getComponent<PanelAnimator>()->getBool(PanelAnimator::displayedParameter);
  }
};

// ---- Notice pop-up ------------------------------------------------------------------------

class NoticeTest : public HudTest {
 protected:
  AchievementPanelController& notices = UiKit::achievementPanel(scene, canvas);

  /// A title change of the notice on show; an empty title means none is on show.
  struct Change {
    // Clock after the frame in which the change was noticed, so it can lie up to one frame behind
    // the change itself.
    float time;
    std::string title;
  };

  // Has no picture by default, which leaves the icon as it was. The title identifies the notice in
  // the recorded changes, so notices queued in one test need different titles.
  static Achievement notice(const std::string& title, int coins = 10) { return {coins, title, 2, nullptr}; }
  // The name must exist in the scene, as neither the object nor its Text is checked. The result
  // refers to the label's own string and follows later changes.
  const std::string& shownText(const std::string& name) { return scene.find(name)->getComponent<Text>()->text(); }
  Image& icon() { return *scene.find("Icon")->getComponent<Image>(); }

  /// Runs until t and records when the notice on show changes.
  std::vector<Change> watchUntil(float t) {
    // Samples once per frame and compares titles. The starting title is taken before the first
    // frame, so a notice already on show is not reported as a change. Two changes within one frame
    // would count as one, and a follower with the same title would go unnoticed.
    std::vector<Change> changes;
    std::string last = notices.current() ? notices.current()->title : "";
    while (now() < t) {
      env.runFrame();
      const std::string title = notices.current() ? notices.current()->title : "";
      if (title != last) changes.push_back({now(), title});
      last = title;
    }
    return changes;
  }
};

// With First starting at time s, the list should read First at s, empty at about s + 3, Second at
// about s + 4 and empty again at about s + 7. The 20 seconds watched leave room for both notices
// and for a stray fifth change to be caught.
TEST_F(NoticeTest, NoticesQueuedTogetherAreShownOneAfterTheOtherForTheirTimes) {
  env.runFrame();
  notices.showAchievement(notice("First"));
  notices.showAchievement(notice("Second"));
  const std::vector<Change> changes = watchUntil(20.0f);
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].title, "First");
  EXPECT_EQ(changes[1].title, "");
  EXPECT_EQ(changes[2].title, "Second");
  EXPECT_EQ(changes[3].title, "");
  const float start = changes[0].time;
  // 1 s showing and 2 s shown before the hide; 1 s hiding before the next one starts.
  EXPECT_GE(changes[1].time, start + 3.0f);
  // The lower bounds are strict, while the upper ones allow for steps that are noticed a frame
  // late: 2 frames are 0.125 s, and the 3 frames allowed below are 0.1875 s.
  EXPECT_LE(changes[1].time, start + 3.0f + 2 * frameTime);
  EXPECT_GE(changes[2].time, start + 4.0f);
  EXPECT_LE(changes[2].time, start + 4.0f + 3 * frameTime);
  EXPECT_GE(changes[3].time, changes[2].time + 3.0f);
  EXPECT_FALSE(displayed(notices));
}

// Second is queued 2 seconds into First's 3, the moment at which a queue that replaced the current
// notice would show it. The watch begins with First on show, so the first change recorded is its
// end and not its start.
TEST_F(NoticeTest, ANoticeQueuedDuringAnotherWaitsForItsEnd) {
  env.runFrame();
  notices.showAchievement(notice("First"));
  env.runFrame();
  const float start = now();
  runUntil(start + 2.0f);
  notices.showAchievement(notice("Second"));
  const std::vector<Change> changes = watchUntil(start + 10.0f);
  ASSERT_GE(changes.size(), 2u);
  EXPECT_EQ(changes[0].title, "");
  EXPECT_GE(changes[0].time, start + 3.0f) << "queueing never cuts the notice on show short";
  EXPECT_EQ(changes[1].title, "Second");
  EXPECT_GE(changes[1].time, start + 4.0f);
}

// The watch starts from what current() gives right after the hide. No change in ten seconds,
// together with no notice at the end, therefore means that First was already gone when the call
// returned, and that neither Second nor Third followed.
TEST_F(NoticeTest, HidingDropsTheWaitingNoticesAndEndsTheOneOnShowWithinASecond) {
  env.runFrame();
  notices.showAchievement(notice("First"));
  // 1.5 s lies past the one second of showing and well before the hide at 3 s.
  runUntil(now() + 1.5f);  // fully shown
  ASSERT_TRUE(notices.current().has_value());
  notices.showAchievement(notice("Second"));
  notices.showAchievement(notice("Third"));
  notices.hideAchievementPanel();
  EXPECT_FALSE(displayed(notices));
  EXPECT_EQ(notices.queuedCount(), 0);
  const std::vector<Change> changes = watchUntil(now() + 10.0f);
  EXPECT_TRUE(changes.empty()) << "nothing is shown after the hide, " << changes.size() << " changes";
  EXPECT_FALSE(notices.current().has_value());
}

// Guards against a hide that arrives while the show is still running: the rest of the show must
// not bring the panel back, and the queue must not stay blocked.
TEST_F(NoticeTest, AHideDuringTheShowLeavesThePanelHiddenAndReadyForTheNextNotice) {
  env.runFrame();
  notices.showAchievement(notice("First"));
  env.runFrame();
  env.runFrame();  // halfway through the show
  notices.hideAchievementPanel();
  // Three seconds outlast the one second of hiding, so what is checked next is the settled state.
  runUntil(now() + 3.0f);
  EXPECT_FALSE(notices.current().has_value());
  EXPECT_FALSE(displayed(notices));
  notices.showAchievement(notice("Later"));
  // Shorter than the 3 seconds a notice stays up, so the panel must still be displayed when the
  // watch ends.
  const std::vector<Change> changes = watchUntil(now() + 2.0f);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes[0].title, "Later");
  EXPECT_TRUE(displayed(notices));
}

TEST_F(NoticeTest, ANoticeShowsItsTitleAmountAndIconAndOneWithoutIconKeepsThePicture) {
  env.runFrame();
  const SpriteRef coin = icon().sprite();
  ASSERT_NE(coin, nullptr) << "the default picture";
  // A sprite of its own, because the pictures are compared as pointers and not by their pixels.
  const SpriteRef star = Sprite::create(std::make_shared<Texture>(4, 4));
  struct Case {
    Achievement achievement;
    std::string amount;
    SpriteRef picture;
  };
  // The order of the rows matters, as the icon carries over from one to the next: the first
  // expects the default coin, the second sets the star and the third expects that star to remain.
  const std::vector<Case> cases{
      {{0, "Nothing won", 2, nullptr}, "+0", coin},
      {{50, "Daily bonus!", 2, star}, "+50", star},
      {{100, "Welcome", 2, nullptr}, "+100", star},  // keeps the picture the last notice left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.achievement.title);
    notices.showAchievement(c.achievement);
    env.runFrame();
    EXPECT_EQ(shownText("TitleText"), c.achievement.title);
    EXPECT_EQ(shownText("IconText"), c.amount);
    EXPECT_EQ(icon().sprite(), c.picture);
    // One notice takes about 4 seconds, 3 up to the hide and 1 for hiding. Waiting 4.5 lets the
    // next one appear within the single frame that the following round grants it.
    runUntil(now() + 4.5f);
  }
}

// ---- Coin counter ----------------------------------------------------------------------

struct CoinCase {
  const char* name;
  std::vector<std::pair<float, bool>> setCoinsAt;  // game-clock time, hideAfterSec
  // Last clock reading at which the counter must still be up; the test then runs exactly one more
  // frame.
  float lastShownAt;
  // Clock reading after that one frame, hence lastShownAt + 0.0625. Empty means that the counter
  // stays up for good.
  std::optional<float> hiddenAt;
};

class CoinTimingTest : public HudTest, public testing::WithParamInterface<CoinCase> {};

// A timed change hides the counter once more than 3 seconds have passed. In TimedTwice the change
// at 12 replaces the hide due from the one at 10, so the counter is up at 15 and gone at 15.0625.
// An untimed change starts no hide and cancels none: after a timed change at 10 and an untimed one
// at 12, the counter still goes at 13.0625.
TEST_P(CoinTimingTest, TheCounterHidesOnlyAfterTheLastTimedChange) {
  const CoinCase& c = GetParam();
  GameObject& panel = UiKit::element(scene, canvas, "CoinPanel", {});
  PanelAnimator& animator = UiKit::animator(panel, PanelTransition::Slide);
  Text& label = UiKit::label(scene, panel, "CoinsText", "", 2, {});
  CoinPanelController& coins = panel.addComponent<CoinPanelController>(label, animator);
  for (const auto& [time, hideAfterSec] : c.setCoinsAt) {
    runUntil(time);
    coins.setCoins(120, hideAfterSec);
  }
  EXPECT_EQ(label.text(), "120");
  runUntil(c.lastShownAt);
  EXPECT_TRUE(displayed(coins)) << "still shown at " << c.lastShownAt;
  env.runFrame();
  if (c.hiddenAt) {
    // Checks the table as much as the panel: a hiddenAt that is not one frame after lastShownAt
    // fails here.
    EXPECT_EQ(now(), *c.hiddenAt);
    EXPECT_FALSE(displayed(coins));
    return;
  }
  // Far beyond the 3-second delay, so a hide scheduled by mistake would have taken place by now.
  runUntil(60.0f);
  EXPECT_TRUE(displayed(coins));
}

// The last argument names the tests after their cases. GoogleTest accepts only letters, digits and
// underscores there, and the names must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Changes, CoinTimingTest,
    testing::Values(CoinCase{"TimedTwice", {{10.0f, true}, {12.0f, true}}, 15.0f, 15.0625f},
                    CoinCase{"Untimed", {{10.0f, false}}, 13.0f, std::nullopt},
                    CoinCase{"UntimedKeepsTheEarlierSchedule", {{10.0f, true}, {12.0f, false}}, 13.0f, 13.0625f}),
    [](const testing::TestParamInfo<CoinCase>& param) { return std::string(param.param.name); });

// ---- Score panel -----------------------------------------------------------------------

TEST_F(HudTest, TheScorePanelKeepsItsNewBestLookOnceReached) {
  // The flag is sticky: 11 sets it, and 12 arrives with false yet leaves it set, while the label
  // goes on to 12. A run that has beaten the record therefore keeps its look for the scores that
  // follow.
  GameObject& panel = UiKit::element(scene, canvas, "ScorePanel", {});
  PanelAnimator& animator = UiKit::animator(panel, PanelTransition::Slide);
  Text& label = UiKit::label(scene, panel, "ScoreText", "", 2, {});
  ScorePanelController& score = panel.addComponent<ScorePanelController>(label, animator);
  // The screen drives its panels while it is being built, before any of them has run a frame.
  score.showScore();
  EXPECT_TRUE(displayed(score));
  score.setScore(10, false);
  EXPECT_FALSE(animator.getBool(ScorePanelController::isNewBestKey));
  score.setScore(11, true);
  score.setScore(12, false);
  EXPECT_EQ(label.text(), "12");
  EXPECT_TRUE(animator.getBool(ScorePanelController::isNewBestKey));
  score.hideScore();
  EXPECT_FALSE(displayed(score));
}

// ---- Game-over panel -------------------------------------------------------------------

class GameoverTest : public HudTest {
 protected:
  // Stands ahead of the controller because the controller is constructed with it. The page address
  // is fixed here so that the shared text can be compared as a whole.
  GameSettings settings = [] {
    GameSettings s = GameSettings::defaults();
    s.linktreeUrl = "https://zephyrun.test/links";
    return s;
  }();
  // The order of these members is part of the setup: label() and button() hang their objects under
  // this panel, and the controller at the end takes references to the lot. A field moved above the
  // panel would use it before it is set.
  GameObject& panel = UiKit::element(scene, canvas, "GameoverPanel", {{0.5f, 0.5f}, {}, {400.0f, 500.0f}});
  PixelPanelGenerator& face = UiKit::pixelPanel(panel, ColorUtil::settingPanelsBackground);
  PanelAnimator& animator = UiKit::animator(panel, PanelTransition::Slide);
  Text& endScore = label("EndScoreField");
  Text& highScore = label("HighScoreField");
  Text& highScoreTitle = label("HighScoreTitleField");
  Text& newCoins = label("NewCoinsText");
  Image& newBestImage = UiKit::element(scene, panel, "NewBestImage", {}).addComponent<Image>();
  Button& restart = button("RestartButton");
  Button& scoreboard = button("StartScoreboardButton");
  Button& share = button("ShareScoreButton");
  GameoverPanelController& gameover = panel.addComponent<GameoverPanelController>(
      GameoverPanelController::Fields{face, endScore, highScore, highScoreTitle, newCoins, newBestImage, restart,
                                      scoreboard, UiKit::panelOf(scoreboard), share},
      animator, settings);
  std::vector<MenuAction> actions;
  // Filled in step with actions, one entry per report, with the panel's state at the very moment
  // of the report. Looking after the click could not tell whether the hide or the report came
  // first.
  std::vector<bool> hiddenWhenReported;

  void SetUp() override {
    gameover.init([this](MenuAction action) {
      actions.push_back(action);
      hiddenWhenReported.push_back(!displayed(gameover));
    });
    env.runFrames(3);  // started, and the button panels drawn
  }
  Text& label(const std::string& name) { return UiKit::label(scene, panel, name, "", 2, {}); }
  Button& button(const std::string& name) {
    return UiKit::button(scene, panel, name, name, ColorUtil::settingPanelsBackground,
                         {{0.5f, 0.0f}, {}, {200.0f, 60.0f}});
  }
};

struct ResultCase {
  int score;
  int highscore;
  const char* title;
  const char* best;
  bool newBestPicture;
};

class GameoverResultTest : public GameoverTest, public testing::WithParamInterface<ResultCase> {};

// No frame runs between show() and the checks, so the texts and the picture have to be set within
// the call. The coins won get a plus sign: 7 reads "+7".
TEST_P(GameoverResultTest, ShowSumsUpTheRun) {
  const ResultCase& c = GetParam();
  gameover.show(c.score, c.highscore, 7, ColorUtil::canBuyChapter);
  EXPECT_TRUE(displayed(gameover));
  EXPECT_EQ(endScore.text(), std::to_string(c.score));
  EXPECT_EQ(highScoreTitle.text(), c.title);
  EXPECT_EQ(highScore.text(), c.best);
  EXPECT_EQ(newCoins.text(), "+7");
  EXPECT_EQ(newBestImage.enabled(), c.newBestPicture);
}

// Equalling the record counts as a new best, as 80 against 80 shows. The number under the title is
// the larger of the two: 80 for a run of 57, 90 for a run of 90.
INSTANTIATE_TEST_SUITE_P(Results, GameoverResultTest,
                         testing::Values(ResultCase{57, 80, "BEST", "80", false},
                                         ResultCase{80, 80, "NEW BEST", "80", true},
                                         ResultCase{90, 80, "NEW BEST", "90", true}));

// The scoreboard button takes the chapter's fill, the panel behind it the chapter's shade.
TEST_F(GameoverTest, ShowRecoloursThePanelAndItsScoreboardButtonToTheChapter) {
  // The new colours reach the textures when the pixel panels redraw, so a few frames run before
  // the pixels are read. The middle pixel is used because it lies clear of the border.
  gameover.show(57, 80, 0, ColorUtil::canBuyChapter);
  env.runFrames(3);
  const Texture& button = *scoreboard.gameObject().getComponent<Image>()->sprite()->texture;
  EXPECT_EQ(button.pixel(button.width() / 2, button.height() / 2),
            Color32::from(ColorUtil::canBuyChapter.primaryColor));
  const Texture& own = *panel.getComponent<Image>()->sprite()->texture;
  EXPECT_EQ(own.pixel(own.width() / 2, own.height() / 2), Color32::from(ColorUtil::canBuyChapter.secondaryColor));
}

TEST_F(GameoverTest, RestartAndScoreboardHideThePanelBeforeTheyReportTheirAction) {
  const std::vector<std::pair<Button*, MenuAction>> cases{{&restart, MenuAction::RESTART_GAME},
                                                          {&scoreboard, MenuAction::START_SCOREBOARD}};
  // Both buttons are tried on the same panel, so it is shown anew and both records are emptied
  // each time; the hide of the first round would otherwise pass for that of the second.
  for (const auto& [pressed, action] : cases) {
    gameover.show(57, 80, 0, ColorUtil::canBuyChapter);
    actions.clear();
    hiddenWhenReported.clear();
    // The click runs its handlers before it returns, so hide and report are checked without a
    // frame in between.
    pressed->click();
    EXPECT_EQ(actions, std::vector<MenuAction>{action});
    EXPECT_EQ(hiddenWhenReported, std::vector<bool>{true});
  }
  EXPECT_TRUE(env.share.sharedTexts().empty());
}

// Two shows with different scores tell a text made at the press from one kept from the first show:
// 57 must appear and not 12. Sharing reports no menu action either, so the menu flow does not move
// on.
TEST_F(GameoverTest, ShareOffersTheLastShownScoreWithTheWebPage) {
  gameover.show(12, 80, 0, ColorUtil::canBuyChapter);
  gameover.show(57, 80, 0, ColorUtil::canBuyChapter);
  share.click();
  ASSERT_EQ(env.share.sharedTexts().size(), 1u);
  EXPECT_EQ(env.share.sharedTexts()[0],
            "I just reached a score of 57 in Zephyrun, can you beat me?\nhttps://zephyrun.test/links");
  EXPECT_TRUE(actions.empty());
  EXPECT_TRUE(displayed(gameover)) << "sharing keeps the panel up";
}

}  // namespace
}  // namespace zr

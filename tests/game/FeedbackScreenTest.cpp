// What the player sees answer the events of a run on the real main screen: pick-ups, the HUD,
// the death, a new best and level changes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MainScreenFixture.h"
#include "data/ChapterTemplate.h"
#include "data/LevelTemplate.h"
#include "data/PlayPreferences.h"
#include "field/BackgroundSpawnController.h"
#include "field/CoinSpawnController.h"
#include "field/EnemyMovement.h"
#include "field/HitReaction.h"
#include "field/JetpackFlame.h"
#include "field/LaunchPadLook.h"
#include "field/PickupSparkle.h"
#include "field/ScreenFlash.h"
#include "field/ScreenShake.h"
#include "net/WebApiClient.h"
#include "pixelui/ColorUtil.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "support/FrameProbe.h"
#include "ui/RunBanner.h"

namespace zr {
namespace {

const Color32 white{255, 255, 255, 255};
// The rim of the HUD's numbers.
const Color32 hudRim = Color32::from(Color::fromBytes(20, 22, 40));

class FeedbackScreenTest : public MainScreenFixture {
 protected:
  void bootToIdle() {
    storeProfile(registered());
    boot();
    ASSERT_TRUE(runUntil(
        [&] { return env.screens.currentIndex() == ConstUtil::MAIN_SCENE && game().getGameState() == GameState::IDLE; },
        60));
  }
  void startRun() {
    click("StartGameButton");
    ASSERT_EQ(game().getGameState(), GameState::PLAYING);
  }
  CoinSpawnController& coins() { return *env.scene().findComponent<CoinSpawnController>(); }
  PickupSparkle& sparkle() { return *env.scene().findComponent<PickupSparkle>(); }
  Camera& camera() { return *object("Main Camera").getComponent<Camera>(); }
  Vec2 onScreen(Vec3 world) { return camera().worldToScreen(world.xy(), env.host.display.size()); }
  float height() { return object("Player").transform().position().y; }
  /// Lifts the character onto a coin at rest.
  void flyInto(GameObject& coin) {
    climb(coin.transform().position().y - height());
    object("Player").getComponent<Rigidbody2D>()->setVelocity({0.0f, 0.0f});
  }
};

TEST_F(FeedbackScreenTest, ACollectedCoinGlintsAndTheCounterPopsInTheSameFrame) {
  bootToIdle();
  startRun();
  env.runFrames(70);  // the counter shown at the start has slid out by now
  ASSERT_FALSE(displayed("CoinPanel"));
  PanelAnimator& counter = *object("CoinPanel").getComponent<PanelAnimator>();
  ASSERT_EQ(counter.progress(), 0.0f);
  Text& coinsText = label("CoinsText");
  const int restScale = coinsText.scale();

  GameObject& coin = *coins().coins()[0];
  const Vec3 at = coin.transform().position();
  flyInto(coin);
  ASSERT_TRUE(runUntil([&] { return game().getCurrentCoins() == 1; }, 3));

  // In the frame of the pick-up: the counter is fully in view, its number enlarged in gold, and the
  // glint's white heart shines where the coin was, over the pilot who touched it.
  EXPECT_EQ(counter.progress(), 1.0f) << "no slide to wait for";
  EXPECT_EQ(coinsText.scale(), restScale + 1);
  EXPECT_EQ(coinsText.color(), ColorUtil::newBest);
  EXPECT_EQ(sparkle().liveCount(), PickupSparkle::sparksPerBurst + 1);
  const Texture frame = env.captureFrame();
  const Vec2 heart = onScreen(at);
  EXPECT_EQ(FrameProbe(frame).at(heart.x, heart.y), white);
  EXPECT_GT(FrameProbe(frame).inkInside(coinsText.rectTransform().rect(), hudRim), 50) << "the counter's rim";

  // It is short: gone after its life, the number back to its size and colour, the counter still shown.
  env.runFrames(static_cast<int>(PickupSparkle::lifeSeconds * 60.0f) + 2);
  EXPECT_EQ(sparkle().liveCount(), 0);
  EXPECT_EQ(coinsText.scale(), restScale);
  EXPECT_EQ(coinsText.color(), ColorUtil::white);
  EXPECT_TRUE(displayed("CoinPanel"));
}

TEST_F(FeedbackScreenTest, TheScoreIsOutlinedAndACoinPassesBehindItsDigits) {
  bootToIdle();
  startRun();
  env.runFrames(70);
  label("ScoreText").setText("88");
  // A coin right behind the score, as one passes on its way down the screen.
  const Rect digits = object("ScoreText").getComponent<RectTransform>()->rect();
  const Vec2 centre = camera().screenToWorld({digits.x + digits.width / 2.0f, digits.y + digits.height / 2.0f},
                                             env.host.display.size());
  GameObject& coin = *coins().coins()[2];
  coin.transform().setPosition({centre.x, centre.y, 0.0f});
  env.runFrame();
  const Texture frame = env.captureFrame();
  const FrameProbe probe(frame);

  const Vec2 coinOnScreen = onScreen(coin.transform().position());
  const Rect overCoin{coinOnScreen.x - 24.0f, coinOnScreen.y - 24.0f, 48.0f, 48.0f};
  EXPECT_GT(probe.inkInside(overCoin, white), 100) << "the digits are drawn over the coin";
  EXPECT_GT(probe.inkInside(overCoin, hudRim), 100) << "and their rim separates them from it";
  EXPECT_GT(probe.inkInside(digits, hudRim), 500);
}

TEST_F(FeedbackScreenTest, AnEnemyHitStopsTheWorldFlashesOneFrameShakesAndThePilotTumblesDownFreeOfIt) {
  bootToIdle();
  startRun();
  climb(20.0f);
  env.runFrame();
  GameObject& pilot = object("Player");
  const LevelTemplate& level = *env.scene().findComponent<BackgroundSpawnController>()->getCurrentLevel();
  GameObject& enemy = env.scene().instantiate(level.enemys.front(), pilot.transform().position());
  enemy.getComponent<EnemyMovement>()->setSpeed(6.0f);
  ASSERT_TRUE(runUntil([&] { return game().getGameState() == GameState::DEAD; }, 3));
  const float hitAt = env.time.time;
  Camera& view = camera();

  // The frame of the hit is drawn under a white cover; the next one is not.
  Texture frame = env.captureFrame();
  const Color32 middle = FrameProbe(frame).at(270.0f, 300.0f);
  EXPECT_GE(std::min({middle.r, middle.g, middle.b}), 220) << "flashed";
  env.runFrame();
  frame = env.captureFrame();
  EXPECT_LT(FrameProbe(frame).at(270.0f, 300.0f).r, 200) << "for one frame only";
  EXPECT_NE(view.shakeOffset, (Vec2{})) << "shaking";

  // The world stands still for the hit-stop: the enemy and the pilot stay where they were.
  const Vec3 enemyAt = enemy.transform().position();
  const Vec3 pilotAt = pilot.transform().position();
  ASSERT_TRUE(runUntil([&] { return !env.scene().worldHeld(); }, 20));
  const float stopped = env.time.time - hitAt;
  EXPECT_GE(stopped, HitReaction::hitStopSeconds - 1e-4f);
  EXPECT_LT(stopped, HitReaction::hitStopSeconds + 2.0f / 60.0f);
  EXPECT_EQ(enemy.transform().position(), enemyAt) << "the enemy froze";
  EXPECT_EQ(pilot.transform().position(), pilotAt) << "the pilot froze";

  // Then the enemy flies on through the pilot, who is knocked up and away from it, turns over and
  // falls out of the view; the shake has died away.
  env.runFrames(30);
  EXPECT_NE(enemy.transform().position().x, enemyAt.x) << "the enemy moves again";
  EXPECT_FALSE(pilot.getComponent<BoxCollider2D>()->isTouching(*enemy.getComponentInChildren<BoxCollider2D>(true)))
      << "the shapes no longer meet";
  const float enemyTravel = enemy.transform().position().x - enemyAt.x;
  const float pilotTravel = pilot.transform().position().x - pilotAt.x;
  EXPECT_LT(pilotTravel * enemyTravel, 0.0f) << "the pilot goes the other way, not dragged along";
  EXPECT_NE(pilot.transform().eulerAngles().z, 0.0f) << "tumbling";
  EXPECT_EQ(view.shakeOffset, (Vec2{}));
  ASSERT_TRUE(runUntil(
      [&] { return pilot.transform().position().y < view.visibleRect(env.host.display.size()).y - 2.0f; }, 120))
      << "falls out of the view";
}

// A run with a best of 20 on the chapter whose first level is 30 points long: the first level's
// name when the run starts, "NEW BEST" once when the score passes 20, the second level's name when
// it starts at 30. Each stays on show for its time, one after the other.
TEST_F(FeedbackScreenTest, TheRunBannerNamesEachLevelAsItStartsAndCallsANewBestOnce) {
  PlayerData profile = registered();
  profile.chapterPlayerData.emplace_back(0, 4, 20, 300);
  storeProfile(profile);
  boot();
  ASSERT_TRUE(runUntil([&] { return env.screens.currentIndex() == ConstUtil::MAIN_SCENE; }, 60));
  env.runFrame();
  startRun();
  RunBanner& banner = *env.scene().findComponent<RunBanner>();
  struct Shown {
    std::string text;
    float from, to;
  };
  std::vector<Shown> shown;
  const auto watch = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      env.runFrame();
      const std::string& now = banner.current();
      if (!shown.empty() && shown.back().text == now && now != "")
        shown.back().to = env.time.time;
      else if (now != "")
        shown.push_back({now, env.time.time, env.time.time});
    }
  };
  watch(10);
  climb(4.0f * 22.0f);  // past the best of 20
  watch(10);
  climb(4.0f * 10.0f);  // past the first level's 30 points
  watch(10);
  climb(4.0f * 10.0f);  // further on: nothing new to call
  watch(6 * 60);

  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "Foothills");
  EXPECT_EQ(shown[1].text, "NEW BEST");
  EXPECT_EQ(shown[2].text, "Snowfields");
  for (const Shown& s : shown) EXPECT_GE(s.to - s.from, RunBanner::holdSeconds) << s.text;
  EXPECT_EQ(banner.waiting(), 0);
}

// The pad's plate is in the chapter's frame colour, its body in its fill and its stripes in its
// shade; browsing to another chapter redraws it in that chapter's colours.
TEST_F(FeedbackScreenTest, TheLaunchPadWearsTheCurrentChaptersColours) {
  bootToIdle();
  const std::vector<ChapterTemplate>& chapters = env.scene().findComponent<WebApiClient>()->getChapters();
  SpriteRenderer& pad = *object("LaunchPad").getComponent<SpriteRenderer>();
  for (std::size_t chapter = 0; chapter < 2; ++chapter) {
    SCOPED_TRACE(chapters[chapter].chapterName);
    if (chapter > 0) {
      click("ScrollRightButton");
      env.runFrames(2);
    }
    ASSERT_TRUE(pad.sprite);
    const Texture& art = *pad.sprite->texture;
    ASSERT_EQ(art.width(), LaunchPadLook::width);
    const PixelPanelOptions colours = chapters[chapter].getPixelPanelOptions();
    // Texture rows count from the bottom: the plate is the third row from the top, the body the fourth.
    const int plate = LaunchPadLook::height - 3, body = LaunchPadLook::height - 4;
    EXPECT_EQ(art.pixel(LaunchPadLook::width / 2, plate), Color32::from(colours.borderColor));
    EXPECT_EQ(art.pixel(LaunchPadLook::width / 2, body), Color32::from(colours.primaryColor));
    int shade = 0;
    for (int x = 0; x < LaunchPadLook::width; ++x)
      shade += art.pixel(x, body - 1) == Color32::from(colours.secondaryColor);
    EXPECT_GE(shade, LaunchPadLook::width / 3) << "stripes in the shade";
  }
}

// While the pilot thrusts the flame burns through its frames and throws sparks; the jetpack keeps
// its flying picture. Letting go puts it out, and the sparks thrown die away.
TEST_F(FeedbackScreenTest, TheJetpackFlameFlickersAndSparksOnlyWhileThrusting) {
  bootToIdle();
  JetpackFlame& flame = *env.scene().findComponent<JetpackFlame>();
  EXPECT_FALSE(flame.burning()) << "not while idle";
  key(Key::Space, true);
  env.runFrame();  // the held key starts the run
  ASSERT_EQ(game().getGameState(), GameState::PLAYING);
  std::set<int> frames;
  for (int i = 0; i < 20; ++i) {
    env.runFrame();
    EXPECT_TRUE(flame.burning());
    frames.insert(flame.frameShown());
  }
  EXPECT_GE(frames.size(), 3u) << "it flickers through its frames";
  EXPECT_GT(flame.liveSparks(), 3);
  const SpriteRenderer& jetpack = *object("Jetpack").getComponent<SpriteRenderer>();
  const auto* flying = env.scene().findComponent<WebApiClient>()->getCurrentJetpack();
  EXPECT_EQ(jetpack.sprite, flying->jetpackFlying) << "the jetpack keeps its flying picture";

  key(Key::Space, false);
  env.runFrame();
  EXPECT_FALSE(flame.burning());
  env.runFrames(static_cast<int>(JetpackFlame::sparkLife * 60.0f) + 2);
  EXPECT_EQ(flame.liveSparks(), 0);
}

TEST_F(FeedbackScreenTest, TheMenuNamesTheCurrentChapterAndTheNameFadesWithTheCarousel) {
  bootToIdle();
  const std::vector<ChapterTemplate>& chapters = env.scene().findComponent<WebApiClient>()->getChapters();
  Text& name = label("ChapterName");
  env.runFrames(70);  // the carousel has faded in
  EXPECT_EQ(name.text(), chapters[0].chapterName);
  EXPECT_FLOAT_EQ(name.rectTransform().alpha(), 1.0f);
  click("ScrollRightButton");
  env.runFrame();
  EXPECT_EQ(name.text(), chapters[1].chapterName);
  waitForCarouselGlide();
  click("ScrollLeftButton");
  env.runFrame();
  EXPECT_EQ(name.text(), chapters[0].chapterName);
  startRun();
  env.runFrames(70);
  EXPECT_FLOAT_EQ(name.rectTransform().alpha(), 0.0f) << "gone with the carousel during the run";
}

// With reduced motion: no glint, no growing number, no flash, no shake, no sliding banner; a
// pick-up still turns the counter gold in view, a hit still stops the world and the pilot falls.
TEST_F(FeedbackScreenTest, WithReducedMotionEventsKeepAStillCueWithoutShakeFlashParticlesOrSlides) {
  PlayPreferences still;
  still.reducedMotion = true;
  still.save(env.preferences);
  bootToIdle();
  startRun();
  env.runFrames(70);
  Text& coinsText = label("CoinsText");
  const int restScale = coinsText.scale();
  flyInto(*coins().coins()[0]);
  ASSERT_TRUE(runUntil([&] { return game().getCurrentCoins() == 1; }, 3));
  EXPECT_EQ(sparkle().liveCount(), 0);
  EXPECT_EQ(object("CoinPanel").getComponent<PanelAnimator>()->progress(), 1.0f);
  EXPECT_EQ(coinsText.color(), ColorUtil::newBest);
  EXPECT_EQ(coinsText.scale(), restScale);
  EXPECT_EQ(object("RunBanner").getComponent<PanelAnimator>()->progress(), 1.0f) << "the level's name, not sliding";

  GameObject& pilot = object("Player");
  const LevelTemplate& level = *env.scene().findComponent<BackgroundSpawnController>()->getCurrentLevel();
  env.scene().instantiate(level.enemys.front(), pilot.transform().position());
  ASSERT_TRUE(runUntil([&] { return game().getGameState() == GameState::DEAD; }, 3));
  EXPECT_FALSE(object("Flash").getComponent<ScreenFlash>()->showing());
  EXPECT_TRUE(env.scene().worldHeld()) << "the hit-stop stays";
  env.runFrame();
  EXPECT_EQ(camera().shakeOffset, (Vec2{}));
  ASSERT_TRUE(runUntil([&] { return pilot.getComponent<HitReaction>()->tumbling(); }, 10));
}

}  // namespace
}  // namespace zr

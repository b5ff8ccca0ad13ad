// What the player sees answer the events of a run on the real main screen: pick-ups, the HUD,
// the death, a new best and level changes.
#include <gtest/gtest.h>

#include <string>

#include "MainScreenFixture.h"
#include "field/CoinSpawnController.h"
#include "field/PickupSparkle.h"
#include "pixelui/ColorUtil.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "support/FrameProbe.h"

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

}  // namespace
}  // namespace zr

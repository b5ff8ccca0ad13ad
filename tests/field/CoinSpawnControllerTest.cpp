/*
 * Lays, collects and recycles a chain of three coins above a character that the tests move by
 * hand. A test calls init, which places the coins upwards from the character's current height,
 * then sets the character on a coin and runs frames until the collect callback raises the shared
 * counter. A collected coin moves above the highest one and keeps its place in the list, so list
 * order and height order drift apart. Positions, counter and sound state are then checked
 * together.
 */
#include "FieldFixture.h"
#include "field/CoinSpawnController.h"
#include "field/FieldFeel.h"
#include "field/ModelFactory.h"
#include "platform/core/Random.h"

namespace zr {
namespace {

class CoinSpawnControllerTest : public FieldTest {
 protected:
  CoinSpawnControllerTest() {
    player.setTag("Player");
    player.transform().setPosition({0.0f, 10.0f, 0.0f});
    // Without gravity the character stays where a test puts it, so it meets a coin only through a
    // deliberate move or a larger box.
    player.addComponent<Rigidbody2D>().setGravityScale(0.0f);
    playerBox.setSize(FieldFeel::characterBoxSize);
    sound.setClip(longClip("coin"));
  }

  static ObjectModel coinModel() {
    ModelDescription d;
    d.name = "Coin";
    d.tag = "Coin";
    d.sprite = std::make_shared<Sprite>();
    d.shape.kind = ShapeKind::CIRCLE;
    d.shape.radius = FieldFeel::coinRadius;
    d.shape.isTrigger = true;
    return ModelFactory::build(d);
  }

  void init(bool soundOn = true) {
    coins.init(player, soundOn, [this] { ++collected; });
  }
  void moveCharacterTo(float y) { player.transform().setPosition({0.0f, y, 0.0f}); }
  float coinY(std::size_t i) const { return coins.coins()[i]->transform().position().y; }

  // Members are initialised in declaration order: the player must exist before its box, and the
  // sound and the root before the controller that is built from them. The constructor body runs
  // after all of them.
  GameObject& player = scene().createObject("Player");
  BoxCollider2D& playerBox = player.addComponent<BoxCollider2D>();
  AudioSource& sound = scene().createObject("CoinSound").addComponent<AudioSource>();
  GameObject& coinRoot = scene().createObject("Coins");
  CoinSpawnController& coins = coinRoot.addComponent<CoinSpawnController>(coinModel(), sound);
  int collected = 0;
};

TEST_F(CoinSpawnControllerTest, LaysThreeCoinsStrictlyRisingFromTheCharacter) {
  env.runFrames(2);
  EXPECT_TRUE(coins.coins().empty()) << "nothing before init";

  // The copy must be taken before init draws from the generator; it then yields the same gaps that
  // the controller gets.
  Random replay = env.services.random;
  init();
  ASSERT_EQ(coins.coins().size(), 3u);
  float previous = 10.0f;
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Vec3 p = coins.coins()[i]->transform().position();
    EXPECT_EQ(p.x, 0.0f);
    // Gaps add up: draws of 10 and 20 from height 10 would put the coins at 20 and 40.
    EXPECT_FLOAT_EQ(p.y, previous + replay.range(5.0f, 50.0f));
    EXPECT_GE(p.y - previous, 5.0f);
    EXPECT_LE(p.y - previous, 50.0f);
    EXPECT_EQ(coins.coins()[i]->transform().parent(), &coinRoot.transform());
    previous = p.y;
  }
  EXPECT_FLOAT_EQ(coins.chainHead(), previous);
}

TEST_F(CoinSpawnControllerTest, ACollectCountsOnceAndMovesTheCoinAboveTheHead) {
  init();
  env.runFrame();
  // Read before the collect, because the moved coin becomes the new head.
  const float head = coins.chainHead();
  GameObject* first = coins.coins()[0];
  moveCharacterTo(coinY(0));
  ASSERT_TRUE(runUntil([&] { return collected > 0; }, 10));
  // Ten more frames would reveal a second count for the same touch.
  env.runFrames(10);
  EXPECT_EQ(collected, 1);
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_EQ(coins.coins()[0], first) << "the same coin is reused";
  EXPECT_EQ(first->transform().position().x, 0.0f);
  EXPECT_GE(coinY(0), head + 5.0f);
  EXPECT_LE(coinY(0), head + 50.0f);
  EXPECT_FLOAT_EQ(coins.chainHead(), coinY(0));
  EXPECT_LT(coinY(1), coinY(2));
  EXPECT_LT(coinY(2), coinY(0));
}

TEST_F(CoinSpawnControllerTest, SoundOffCountsAndMovesButPlaysNothing) {
  init(false);
  env.runFrame();
  const float before = coinY(0);
  moveCharacterTo(before);
  ASSERT_TRUE(runUntil([&] { return collected > 0; }, 10));
  EXPECT_GT(coinY(0), before);
  EXPECT_FALSE(sound.isPlaying());
}

TEST_F(CoinSpawnControllerTest, ACollectWhileTheSoundPlaysRestartsIt) {
  auto clip = longClip("coin");
  clip->lengthSeconds = 0.5f;
  sound.setClip(clip);
  init();
  env.runFrame();
  moveCharacterTo(coinY(0));
  ASSERT_TRUE(runUntil([&] { return collected == 1; }, 10));
  env.runFrames(18);  // 0.3 s into the sound
  ASSERT_TRUE(sound.isPlaying());
  moveCharacterTo(coinY(1));
  ASSERT_TRUE(runUntil([&] { return collected == 2; }, 10));
  env.runFrames(24);  // 0.7 s after the first collect: only a restarted sound still plays
  EXPECT_TRUE(sound.isPlaying());
  // 24 + 12 frames are 0.6 s after the second collect, past the 0.5 s clip, so the restarted sound
  // has run out.
  env.runFrames(12);
  EXPECT_FALSE(sound.isPlaying());
}

TEST_F(CoinSpawnControllerTest, CoinsTouchedTogetherEachGoToTheThenHeadInListOrder) {
  // Equal bounds turn the random gap into exactly 0.5, giving coins at 10.5, 11 and 11.5. The box
  // of height 10 around the character at 10 covers them together.
  coins.minCoinDistance = 0.5f;
  coins.maxCoinDistance = 0.5f;
  playerBox.setSize({1.0f, 10.0f});
  init();
  ASSERT_FLOAT_EQ(coinY(2), 11.5f);
  ASSERT_TRUE(runUntil([&] { return collected > 0; }, 10));
  // runUntil stops after the first frame with a collect, so the three coins must have been counted
  // within that one frame.
  EXPECT_EQ(collected, 3);
  EXPECT_FLOAT_EQ(coinY(0), 12.0f);
  EXPECT_FLOAT_EQ(coinY(1), 12.5f);
  EXPECT_FLOAT_EQ(coinY(2), 13.0f);
}

TEST_F(CoinSpawnControllerTest, ASecondInitReplacesTheCoinsFromTheCurrentHeight) {
  init();
  env.runFrame();
  moveCharacterTo(200.0f);
  init();
  env.runFrame();
  int live = 0;
  for (const auto& o : scene().allObjects()) live += o->name() == "Coin" ? 1 : 0;
  EXPECT_EQ(live, 3) << "the earlier coins are destroyed";
  EXPECT_GT(coinY(0), 205.0f - 1e-3f);
}

}  // namespace
}  // namespace zr

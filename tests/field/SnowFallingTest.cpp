/*
 * Checks a component that draws one sinking speed from the shared random generator and then lowers
 * its object by that speed times the frame time. The settings travel from a drift description
 * through the model factory into the component on the instantiated object, and the parameterised
 * test follows that whole path. The remaining tests build their own services, so that seed and
 * frame rate can differ from the fixture's. One frame has to run before the speed is read or a
 * distance is measured, because the speed is drawn in that first frame.
 */
#include "FieldFixture.h"
#include "field/ModelFactory.h"
#include "field/SnowFalling.h"
#include "platform/core/Random.h"

namespace zr {
namespace {

// An empty drift is passed on as it is, which lets one helper build both the drifting model and
// the still one.
ModelDescription decoration(std::optional<DriftDescription> drift) {
  ModelDescription d;
  d.name = "snowflake";
  d.sprite = std::make_shared<Sprite>();
  d.drift = drift;
  return d;
}

struct DriftCase {
  float fallSpeed;
  float fallSpeedDelta;
};

class SnowFallingTest : public FieldTest, public testing::WithParamInterface<DriftCase> {};

TEST_P(SnowFallingTest, DrawsItsSpeedOnceAndSinksBySpeedTimesTheFrame) {
  const DriftCase c = GetParam();
  const ObjectModel model = ModelFactory::build(decoration(DriftDescription{c.fallSpeed, c.fallSpeedDelta}));
  GameObject& flake = scene().instantiate(model, {1.25f, 40.0f, 0.5f});
  SnowFalling* drift = flake.getComponent<SnowFalling>();
  ASSERT_NE(drift, nullptr);
  EXPECT_EQ(drift->fallSpeed, c.fallSpeed);
  EXPECT_EQ(drift->fallSpeedDelta, c.fallSpeedDelta);

  // The copy must be taken before the first frame: it holds the same generator state, so its next
  // range() repeats the draw the flake makes. Another draw ahead of the flake's in that frame
  // would break the match.
  Random replay = env.services.random;
  env.runFrame();
  const float speed = drift->getSpeed();
  EXPECT_FLOAT_EQ(speed, replay.range(c.fallSpeed - c.fallSpeedDelta, c.fallSpeed + c.fallSpeedDelta));
  EXPECT_GE(speed, c.fallSpeed - c.fallSpeedDelta);
  EXPECT_LE(speed, c.fallSpeed + c.fallSpeedDelta);

  const float startY = flake.transform().position().y;
  for (int frame = 0; frame < 60; ++frame) {
    const float y = flake.transform().position().y;
    env.runFrame();
    ASSERT_NEAR(y - flake.transform().position().y, speed * env.time.deltaTime, 1e-4f);
  }
  EXPECT_NEAR(startY - flake.transform().position().y, speed, 1e-3f) << "one second of drift";
  EXPECT_EQ(drift->getSpeed(), speed) << "drawn once";
  EXPECT_EQ(flake.transform().position().x, 1.25f);
  EXPECT_EQ(flake.transform().position().z, 0.5f);
}

// The middle case has no spread, so its range 4 to 4 leaves exactly one speed. The last one spans
// 0 to 2, where a flake may hardly sink at all.
INSTANTIATE_TEST_SUITE_P(Settings, SnowFallingTest,
                         testing::Values(DriftCase{2.0f, 0.5f}, DriftCase{4.0f, 0.0f}, DriftCase{1.0f, 1.0f}));

TEST(SnowFallingDefaults, SinkBetweenOneAndAHalfAndTwoAndAHalfUnitsASecond) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    TestServices env(1.0 / 60.0, seed);
    GameObject& flake = env.scene().createObject("flake");
    flake.transform().setPosition({0.0f, 10.0f, 0.0f});
    flake.addComponent<SnowFalling>();
    env.runFrames(61);  // the first frame starts it, the next 60 make one second
    const float fallen = 10.0f - flake.transform().position().y;
    EXPECT_GE(fallen, 1.5f - 0.05f) << "seed " << seed;
    EXPECT_LE(fallen, 2.5f + 0.05f) << "seed " << seed;
  }
}

// The drift follows frames, not physics steps: at 90 frames a second a third of the frames run
// no step, and the flake still sinks on every one of them.
TEST(SnowFallingFrames, SinksOnEveryFrameWhateverThePhysicsSteps) {
  TestServices env(1.0 / 90.0);
  GameObject& flake = env.scene().createObject("flake");
  auto& drift = flake.addComponent<SnowFalling>();
  env.runFrame();
  for (int frame = 0; frame < 9; ++frame) {
    const float y = flake.transform().position().y;
    env.runFrame();
    ASSERT_NEAR(y - flake.transform().position().y, drift.getSpeed() / 90.0f, 1e-5f) << "frame " << frame;
  }
}

TEST(SnowFallingModels, OnlyModelsWithDriftSettingsDrift) {
  TestServices env;
  GameObject& still = env.scene().instantiate(ModelFactory::build(decoration(std::nullopt)), {});
  GameObject& drifting = env.scene().instantiate(ModelFactory::build(decoration(DriftDescription{})), {});
  EXPECT_EQ(still.getComponent<SnowFalling>(), nullptr);
  EXPECT_NE(drifting.getComponent<SnowFalling>(), nullptr);
  EXPECT_NE(drifting.getComponent<SpriteRenderer>(), nullptr);
}

}  // namespace
}  // namespace zr

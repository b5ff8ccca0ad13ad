/*
 * Checks when and where enemies spawn, how they fly and what happens when something leaves the
 * field. The spawn tests give the controller a level, switch it on and watch the wrapper's
 * children, whose number serves as the spawn count. Intervals are compared with the frame clock,
 * and random choices with a copy of the shared generator. The flight and boundary tests skip the
 * controller and instantiate enemies straight from a model.
 */
#include <cmath>
#include <set>

#include "FieldFixture.h"
#include "data/LevelTemplate.h"
#include "field/EnemyDestroyer.h"
#include "field/EnemyMovement.h"
#include "field/EnemySpawnController.h"
#include "field/FieldFeel.h"
#include "field/ModelFactory.h"
#include "platform/core/Random.h"

namespace zr {
namespace {

// Describes no movement, yet the tests fetch an EnemyMovement from the built objects, so
// ModelFactory has to supply it.
ModelDescription enemyDescription(const std::string& name) {
  ModelDescription d;
  d.name = name;
  d.tag = "Enemy";
  d.sprite = std::make_shared<Sprite>();
  d.shape.kind = ShapeKind::BOX;
  d.shape.size = {0.8f, 0.8f};
  return d;
}

class EnemySpawnTest : public FieldTest {
 protected:
  EnemySpawnTest() {
    for (int i = 0; i < 6; ++i) {
      GameObject& point = scene().createObject("spawn " + std::to_string(i));
      // Points 0 to 2 are on one side and 3 to 5 on the other, with the same three heights: point
      // 4 is level with point 1. The orientation check below relies on this order.
      const float side = i < 3 ? -FieldFeel::spawnPointX : FieldFeel::spawnPointX;
      point.transform().setPosition({side, FieldFeel::spawnPointHeights[i % 3], 0.0f});
      points.push_back(&point.transform());
    }
    level.enemys = {ModelFactory::build(enemyDescription("bat")), ModelFactory::build(enemyDescription("crow"))};
  }

  // Creates the controller on first use and returns the same one afterwards. A member initialiser
  // would run before the constructor body has filled the points.
  EnemySpawnController& spawner() {
    if (controller == nullptr)
      controller = &scene().createObject("EnemySpawner").addComponent<EnemySpawnController>(points, wrapper);
    return *controller;
  }
  std::size_t enemyCount() const { return wrapper.transform().children().size(); }
  /// Runs frames until the next spawn and returns the game clock of that frame.
  float runToNextSpawn() {
    // Compares with the count at the call, so enemies from earlier spawns may still be there.
    const std::size_t before = enemyCount();
    EXPECT_TRUE(runUntil([&] { return enemyCount() > before; }, 1000));
    return env.time.time;
  }

  std::vector<Transform*> points;
  GameObject& wrapper = scene().createObject("Enemies");
  LevelTemplate level;
  EnemySpawnController* controller = nullptr;
};

TEST_F(EnemySpawnTest, FirstSpawnAfterTheDefaultIntervalThenOneStepFaster) {
  // Moves the clock off zero, so that an interval counted from the start of the clock would differ
  // from one counted from the level change.
  env.runFrames(10);
  spawner().setLevel(level);
  // The clock starts at the end of the frame it was set in.
  const float setAt = env.time.time + env.time.deltaTime;
  spawner().setIsGameStarted(true);

  const float first = runToNextSpawn();
  EXPECT_GE(first, setAt + 1.0f);
  // One frame before the spawn the interval was not yet over; together with the line above this
  // pins the spawn to a single frame.
  EXPECT_LT(first - env.time.deltaTime, setAt + 1.0f) << "spawned in the first frame that was due";
  // The delay has already dropped by one step of 0.01 when the enemy appears, so the next wait is
  // 0.99 s and not 1 s.
  EXPECT_FLOAT_EQ(spawner().getSpawnDelay(), 0.99f);

  const float second = runToNextSpawn();
  EXPECT_GE(second, first + 0.99f);
  EXPECT_LT(second - env.time.deltaTime, first + 0.99f);
  EXPECT_EQ(enemyCount(), 2u) << "one enemy per spawn";
}

TEST_F(EnemySpawnTest, NothingSpawnsWhileOffOrWithoutEnemyKinds) {
  spawner().setLevel(level);
  // Two seconds are longer than the default interval of one second, so a controller that ignored
  // the switch would have spawned.
  env.runFrames(120);
  EXPECT_EQ(enemyCount(), 0u);

  LevelTemplate empty;
  spawner().setLevel(empty);
  spawner().setIsGameStarted(true);
  env.runFrames(120);
  EXPECT_EQ(enemyCount(), 0u);
}

TEST_F(EnemySpawnTest, AWaitLongerThanTheIntervalSpawnsOnceInTheFirstFrame) {
  spawner().setLevel(level);
  env.runFrames(300);  // five seconds in the menu
  spawner().setIsGameStarted(true);
  // The interval has been running since setLevel, not since the start of the game, so a single
  // frame is enough for the spawn.
  env.runFrame();
  EXPECT_EQ(enemyCount(), 1u) << "missed spawns are not made up";
}

TEST_F(EnemySpawnTest, TheIntervalShrinksToTheFloorWithoutAClamp) {
  struct Case {
    float start;
    float afterOne;
    float afterTwo;
  };
  // The delay loses 0.01 only while it is above 0.5, and the result is not raised back to 0.5.
  // From 0.505 it goes to 0.495, which is below the floor and therefore stays.
  const Case cases[] = {
      {0.5f, 0.5f, 0.5f},        // at the floor: not reduced
      {0.505f, 0.495f, 0.495f},  // half a step above: once more, then it stays half a step below
      {0.52f, 0.51f, 0.5f},
  };
  // Switched on once for the whole table; setLevel alone gives each case its new delay and a fresh
  // interval.
  spawner().setIsGameStarted(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    level.defaultSpawnDelay = c.start;
    spawner().setLevel(level);
    runToNextSpawn();
    EXPECT_NEAR(spawner().getSpawnDelay(), c.afterOne, 1e-6f);
    runToNextSpawn();
    EXPECT_NEAR(spawner().getSpawnDelay(), c.afterTwo, 1e-6f);
  }
}

TEST_F(EnemySpawnTest, ALevelChangeRestartsTheIntervalFromTheFloor) {
  level.defaultSpawnDelay = 0.5f;
  spawner().setLevel(level);
  spawner().setIsGameStarted(true);
  runToNextSpawn();
  ASSERT_FLOAT_EQ(spawner().getSpawnDelay(), 0.5f);
  const std::size_t inFlight = enemyCount();

  LevelTemplate next = level;
  next.defaultSpawnDelay = 2.0f;
  spawner().setLevel(next);
  EXPECT_FLOAT_EQ(spawner().getSpawnDelay(), 2.0f);
  // The full two seconds remain directly after the call, so nothing of the old half-second
  // interval carries over.
  EXPECT_DOUBLE_EQ(spawner().getTimeToNextSpawn(), 2.0);
  EXPECT_EQ(enemyCount(), inFlight) << "enemies in flight are left alone";
}

TEST_F(EnemySpawnTest, DrawsPointKindAndSpeedInThatOrderAndOrientsByPoint) {
  spawner().setLevel(level);
  spawner().setIsGameStarted(true);
  std::set<int> seenPoints;
  for (int n = 0; n < 40; ++n) {
    SCOPED_TRACE(n);
    // Replays the shared generator to predict the three draws of the next spawn.
    const std::size_t before = enemyCount();
    // The predicate refreshes this copy after each frame without a spawn and leaves it alone once
    // one has happened. It thus holds the generator's state from just before the spawning frame.
    Random replay = env.services.random;
    ASSERT_TRUE(runUntil(
        [&] {
          if (enemyCount() > before) return true;
          replay = env.services.random;
          return false;
        },
        200));
    // Point, kind and speed must be drawn here in the controller's own order; a swapped pair would
    // read different values from the same state.
    const int i = replay.range(0, 6);
    const int k = replay.range(0, 2);
    const float speed = replay.range(4.0f, 6.0f);
    seenPoints.insert(i);

    // A new enemy is appended to the wrapper, so the last child is the one just spawned.
    GameObject& enemy = wrapper.transform().children().back()->gameObject();
    EXPECT_EQ(enemy.name(), k == 0 ? "bat" : "crow");
    EXPECT_EQ(enemy.getComponent<EnemyMovement>()->getSpeed(), speed);
    EXPECT_GE(speed, 4.0f);
    EXPECT_LE(speed, 6.0f);
    // Enemies from points 3 to 5 are turned round, so that their right axis points along negative
    // x.
    EXPECT_EQ(enemy.transform().right().x, i >= 3 ? -1.0f : 1.0f);
    EXPECT_NEAR(enemy.transform().right().y, 0.0f, 1e-6f);
    // Not moved yet: it starts at the spawn point's world position.
    EXPECT_EQ(enemy.transform().position(), points[static_cast<std::size_t>(i)]->position());
  }
  // Points 2 and 3 lie on either side of the switch in orientation; without both, a boundary
  // shifted by one could go unnoticed.
  EXPECT_TRUE(seenPoints.contains(2) && seenPoints.contains(3));
}

TEST_F(EnemySpawnTest, SpawnPointsAreReadWhereTheyAreNow) {
  for (Transform* p : points) p->setPosition(p->position() + Vec3{0.0f, 100.0f, 0.0f});
  spawner().setLevel(level);
  spawner().setIsGameStarted(true);
  runToNextSpawn();
  EXPECT_GT(wrapper.transform().children().back()->position().y, 100.0f);
}

class EnemyMovementTest : public FieldTest {};

TEST_F(EnemyMovementTest, MovesAsymmetricallyBySpeedTimesOnePlusOrMinusSpeedTimesStep) {
  const ObjectModel model = ModelFactory::build(enemyDescription("bat"));
  struct Case {
    float yaw;
    float speed;
  };
  for (const Case c : {Case{0.0f, 5.0f}, Case{180.0f, 5.0f}, Case{0.0f, 4.0f}, Case{180.0f, 6.0f}}) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " speed " << c.speed);
    GameObject& enemy = scene().instantiate(model, {0.0f, 3.0f, 0.0f}, {0.0f, c.yaw, 0.0f});
    enemy.getComponent<EnemyMovement>()->setSpeed(c.speed);
    // Lets the new enemy settle into the loop before the start position is read.
    env.runFrame();
    const float x0 = enemy.transform().position().x;
    env.runFrames(10);
    const int steps = 10;
    const float direction = c.yaw == 0.0f ? 1.0f : -1.0f;
    // At speed 5 and a step of 1/60 s, the enemy facing right covers 5 x (1 + 5/60) = 5.417 units
    // per second, the one facing left only 5 x (1 - 5/60) = 4.583.
    const float perSecond = direction * c.speed * (1.0f + direction * c.speed * dt());
    EXPECT_NEAR((enemy.transform().position().x - x0) / (static_cast<float>(steps) * dt()), perSecond, 1e-3f);
    EXPECT_NEAR(enemy.transform().position().y, 3.0f, 1e-5f);
    scene().destroy(enemy);
  }
}

class EnemyDestroyerTest : public FieldTest {
 protected:
  EnemyDestroyerTest() {
    boundary.addComponent<BoxCollider2D>().setSize(FieldFeel::boundarySize);
    // As a trigger the box lets objects pass through, so they can start inside and leave it.
    boundary.getComponent<BoxCollider2D>()->setTrigger(true);
    boundary.addComponent<EnemyDestroyer>([this] { ++gameOvers; });
  }
  GameObject& boundary = scene().createObject("Boundary");
  int gameOvers = 0;
};

TEST_F(EnemyDestroyerTest, EnemiesLeavingAreDestroyedAndTheCharacterLeavingEndsTheRun) {
  const ObjectModel model = ModelFactory::build(enemyDescription("bat"));
  GameObject& enemy = scene().instantiate(model, {6.5f, 0.0f, 0.0f});
  enemy.getComponent<EnemyMovement>()->setSpeed(6.0f);
  GameObject& staying = scene().instantiate(model, {0.0f, 5.0f, 0.0f});
  // At speed 0 this enemy remains inside, which shows that only the one that leaves is removed.
  staying.getComponent<EnemyMovement>()->setSpeed(0.0f);

  GameObject& player = scene().createObject("Player");
  player.setTag("Player");
  player.transform().setPosition({0.0f, -8.0f, 0.0f});
  // Gravity alone carries the character out through the bottom; no input or controller is
  // involved.
  player.addComponent<Rigidbody2D>().setGravityScale(FieldFeel::gravityScale);
  player.addComponent<BoxCollider2D>().setSize(FieldFeel::characterBoxSize);

  // The name lookup returns the moving enemy while it exists, so another result means that it is
  // gone. The character may also leave first, hence the second condition.
  ASSERT_TRUE(runUntil([&] { return scene().find("bat") != &enemy || gameOvers > 0; }, 300));
  EXPECT_TRUE(runUntil([&] { return gameOvers > 0; }, 300));
  EXPECT_EQ(scene().find("bat"), &staying) << "the enemy that left is gone, the one inside stays";
  env.runFrames(120);
  EXPECT_EQ(gameOvers, 1) << "a character that stays outside reports once";
  EXPECT_EQ(scene().find("Player"), &player) << "the character is never destroyed";
}

}  // namespace
}  // namespace zr

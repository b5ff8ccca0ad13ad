// The play field on the real main screen: the game's content, a fixed seed, a registered pilot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "MainScreenFixture.h"
#include "app/ScreenTable.h"
#include "data/ConstUtil.h"
#include "data/GameSettings.h"
#include "data/LevelTemplate.h"
#include "data/PlayerData.h"
#include "field/BackgroundSpawnController.h"
#include "field/CoinSpawnController.h"
#include "field/EnemyMovement.h"
#include "field/EnemySpawnController.h"
#include "field/FieldFeel.h"
#include "field/PlayerController.h"
#include "game/CalendarDate.h"
#include "game/GameService.h"
#include "pixelui/ColorUtil.h"
#include "platform/assets/AssetCache.h"
#include "platform/assets/PngIo.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "support/TestServices.h"

namespace zr {
namespace {

/// The main screen booted as the application boots it, with helpers to reach its play field.
class PlayField : public MainScreenBoot {
 public:
  explicit PlayField(const std::filesystem::path& contentRoot = ZR_TEST_BUILD_CONTENT_DIR)
      : MainScreenBoot(7, contentRoot) {}

  /// Boots through the boot loader with a registered pilot and waits until the main screen is idle.
  void bootToIdle() { bootToIdle(registered()); }
  void bootToIdle(const PlayerData& profile) {
    storeProfile(profile);
    boot();
    ASSERT_TRUE(runUntil(
        [&] { return env.screens.currentIndex() == ConstUtil::MAIN_SCENE && game().getGameState() == GameState::IDLE; },
        60));
  }

  Scene& scene() { return env.scene(); }
  GameObject& player() { return object("Player"); }
  Rigidbody2D& body() { return *player().getComponent<Rigidbody2D>(); }
  float height() { return player().transform().position().y; }
  Camera& camera() { return *object("Main Camera").getComponent<Camera>(); }
  float cameraY() { return camera().transform().position().y; }
  EnemySpawnController& spawner() { return *scene().findComponent<EnemySpawnController>(); }
  CoinSpawnController& coins() { return *scene().findComponent<CoinSpawnController>(); }
  BackgroundSpawnController& backdrop() { return *scene().findComponent<BackgroundSpawnController>(); }
  const std::vector<Transform*>& enemies() { return object("Enemies").transform().children(); }
  SpriteRenderer& tile(int i) { return *object("Background " + std::to_string(i)).getComponent<SpriteRenderer>(); }
  /// The boundary's world rectangle.
  Rect boundary() {
    GameObject& area = object("Boundary");
    const Vec2 size = area.getComponent<BoxCollider2D>()->size();
    const Vec3 centre = area.transform().position();
    return {centre.x - size.x / 2.0f, centre.y - size.y / 2.0f, size.x, size.y};
  }
  int respawns() {
    const auto stored = nlohmann::json::parse(env.preferences.getString("playerData").value_or("{}"));
    return stored.at("chapterPlayerData").at(0).at("respawns").get<int>();
  }

  void startRun() {
    object("StartGameButton").getComponent<Button>()->click();
    ASSERT_EQ(game().getGameState(), GameState::PLAYING);
  }
  /// Moves the character up by units at rest, as a long climb would leave it.
  void climb(float units) {
    MainScreenBoot::climb(units);
    body().setVelocity({0.0f, 0.0f});
  }
  /// Removes every enemy in flight, for tests that measure the flight alone.
  void clearEnemies() {
    for (Transform* enemy : enemies()) scene().destroy(enemy->gameObject());
  }
};

// The figures of one physics step as Box2D integrates it: v' = (v + dt × (F / m + g × scale)) / (1 + dt × drag).
float stepped(float velocity, float force, float mass, float dt) {
  const float pull = FieldFeel::gravity.y * FieldFeel::gravityScale;
  return (velocity + dt * (force / mass + pull)) / (1.0f + dt * FieldFeel::drag);
}

bool contains(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

class PlayFieldScreenTest : public testing::Test {
 protected:
  PlayField field;
};

TEST_F(PlayFieldScreenTest, TheScreenIsBuiltWithTheFeel) {
  field.bootToIdle();
  EXPECT_EQ(field.scene().physics().gravity(), FieldFeel::gravity);
  EXPECT_FLOAT_EQ(field.env.time.fixedDeltaTime, FieldFeel::fixedDeltaTime) << "the engine steps as the feel expects";

  GameObject& player = field.player();
  EXPECT_EQ(player.tag(), "Player");
  EXPECT_FLOAT_EQ(field.body().gravityScale(), FieldFeel::gravityScale);
  EXPECT_FLOAT_EQ(field.body().drag(), FieldFeel::drag);
  EXPECT_FLOAT_EQ(field.body().mass(), 1.0f) << "the pilot's mass of 100 hundredths";
  // A little smaller than the picture: between 70% and 90% of it on each axis.
  const Vec2 picture = player.getComponent<SpriteRenderer>()->drawnSize();
  const Vec2 box = player.getComponent<BoxCollider2D>()->size();
  for (const float ratio : {box.x / picture.x, box.y / picture.y}) {
    EXPECT_GT(ratio, 0.7f);
    EXPECT_LT(ratio, 0.9f);
  }

  field.startRun();
  ASSERT_EQ(field.coins().coins().size(), 3u);
  for (GameObject* coin : field.coins().coins()) {
    const float diameter = 2.0f * coin->getComponentInChildren<CircleCollider2D>(true)->radius();
    const float width = coin->getComponentInChildren<SpriteRenderer>(true)->drawnSize().x;
    EXPECT_GT(diameter, width);
    EXPECT_LT(diameter, 1.5f * width);
  }
}

TEST_F(PlayFieldScreenTest, SpawnPointsAndTheBoundaryMoveWithTheViewAndEncloseIt) {
  field.bootToIdle();
  field.startRun();
  Transform& camera = field.camera().transform();
  for (const float climb : {0.0f, 40.0f}) {
    SCOPED_TRACE(climb);
    field.climb(climb);
    field.env.runFrame();
    const Vec3 c = camera.position();
    const float halfWidth = FieldFeel::cameraViewWidth / 2.0f;
    for (int i = 0; i < 6; ++i) {
      Transform& point = field.object("SpawnPoint " + std::to_string(i)).transform();
      EXPECT_EQ(point.parent(), &camera) << i;
      const Vec3 p = point.position();
      if (i < 3)
        EXPECT_LT(p.x, c.x - halfWidth) << i;
      else
        EXPECT_GT(p.x, c.x + halfWidth) << i;
      // In the upper half of the view, so an enemy is seen well before it meets a climbing pilot.
      EXPECT_GE(p.y, c.y + 1.0f) << i;
      EXPECT_LE(p.y, c.y + FieldFeel::cameraViewHeight / 2.0f - 1.0f) << i;
      EXPECT_TRUE(contains(field.boundary(), Rect{p.x - 1.0f, p.y - 1.0f, 2.0f, 2.0f}))
          << "an enemy starts inside the boundary, so leaving it later is seen " << i;
    }
    EXPECT_EQ(field.object("Boundary").transform().parent(), &camera);
    for (const Vec2 screen : {Vec2{540.0f, 960.0f}, Vec2{540.0f, 1260.0f}})
      EXPECT_TRUE(contains(field.boundary(), field.camera().visibleRect(screen))) << screen.y;
  }
}

TEST_F(PlayFieldScreenTest, ThrustAndTheSpeedCapGiveTheJetpacksFigures) {
  struct Case {
    int player;
    int jetpack;
    float mass;
    float force;
    float maxSpeed;
  };
  for (const Case c : {Case{0, 0, 1.0f, 84.0f, 9.0f}, Case{1, 1, 1.3f, 112.0f, 12.0f}}) {
    SCOPED_TRACE(c.player);
    PlayField run;
    PlayerData profile = run.registered();
    profile.purchasedPlayers = {0, 1};
    profile.purchasedJetpacks = {0, 1};
    profile.currentPlayer = c.player;
    profile.currentJetpack = c.jetpack;
    run.bootToIdle(profile);
    EXPECT_FLOAT_EQ(run.body().mass(), c.mass);
    const float dt = run.env.time.fixedDeltaTime;
    // The model of the steps of one frame: the cap, then Box2D's integration of force and pull.
    const auto model = [&](float v, float force) {
      for (int i = 0; i < run.env.engine.lastFixedSteps(); ++i)
        v = stepped(std::clamp(v, -c.maxSpeed, c.maxSpeed), force, c.mass, dt);
      return v;
    };
    run.startRun();
    run.key(Key::Space, true);
    run.env.runFrame();  // samples the key: the force starts with the next frame's steps
    ASSERT_TRUE(run.player().getComponent<PlayerController>()->flying());
    float top = 0.0f;
    for (const float force : {c.force, 0.0f}) {
      SCOPED_TRACE(force);
      if (force == 0.0f) {
        run.key(Key::Space, false);
        run.env.runFrame();
      }
      for (int frame = 0; frame < 90; ++frame) {
        run.clearEnemies();
        const float before = run.body().velocity().y;
        run.env.runFrame();
        ASSERT_TRUE(run.player().getComponent<PlayerController>()->gameStarted());
        EXPECT_NEAR(run.body().velocity().y, model(before, force), 2e-3f) << frame;
        EXPECT_NEAR(run.body().velocity().x, 0.0f, 1e-6f);
        top = std::max(top, std::abs(run.body().velocity().y));
      }
      // Held at the cap: every step starts from maxSpeed, climbing or falling.
      const float plateau = stepped(force == 0.0f ? -c.maxSpeed : c.maxSpeed, force, c.mass, dt);
      EXPECT_NEAR(run.body().velocity().y, plateau, 2e-3f);
    }
    EXPECT_LT(top, c.maxSpeed + 2.5f * dt * 84.0f / c.mass) << "the cap holds within one step's gain";
  }
}

TEST_F(PlayFieldScreenTest, TheCameraRisesLevelWithTheClimberAndNeverComesDown) {
  field.bootToIdle();
  field.startRun();
  field.key(Key::Space, true);
  for (int frame = 0; frame < 240; ++frame) {
    if (frame == 90) field.key(Key::Space, false);
    field.clearEnemies();
    const float before = field.cameraY();
    const float climbed = field.height();
    field.env.runFrame();
    EXPECT_GE(field.cameraY(), before) << frame;
    // The camera's step comes before the world's, so it stands where the pilot was at that step.
    if (climbed > before) {
      EXPECT_FLOAT_EQ(field.cameraY(), climbed) << "no smoothing, frame " << frame;
    }
  }
  EXPECT_GT(field.cameraY(), 10.0f);
  EXPECT_LT(field.height(), field.cameraY() - 5.0f) << "the released pilot sank while the camera stayed";
}

TEST_F(PlayFieldScreenTest, AnEnemyContactEndsTheRunOnceAndStopsTheCharacter) {
  field.bootToIdle();
  field.startRun();
  field.climb(20.0f);
  field.env.runFrame();
  const LevelTemplate& level = *field.backdrop().getCurrentLevel();
  GameObject& enemy = field.scene().instantiate(level.enemys.front(), field.player().transform().position());
  enemy.getComponent<EnemyMovement>()->setSpeed(6.0f);  // flies on, so the dead pilot falls free
  ASSERT_TRUE(field.runUntil([&] { return field.game().getGameState() == GameState::DEAD; }, 3));
  const int recorded = field.respawns();
  EXPECT_FALSE(field.player().getComponent<PlayerController>()->gameStarted());
  EXPECT_EQ(field.body().velocity(), (Vec2{0.0f, 0.0f}));
  // The dead pilot falls out of the boundary too; the run was recorded once.
  ASSERT_TRUE(field.runUntil([&] { return field.height() < field.boundary().y - 1.0f; }, 300));
  field.env.runFrames(10);
  EXPECT_EQ(field.respawns(), recorded);
}

TEST_F(PlayFieldScreenTest, SinkingBelowTheViewEndsTheRunOnceAtTheLowerBoundary) {
  field.bootToIdle();
  field.startRun();
  field.climb(30.0f);
  float lastAlive = field.height();
  ASSERT_TRUE(field.runUntil(
      [&] {
        if (field.game().getGameState() == GameState::DEAD) return true;
        lastAlive = field.height();
        return false;
      },
      300));
  const float bottom = field.boundary().y;
  const float halfBox = field.player().getComponent<BoxCollider2D>()->size().y / 2.0f;
  EXPECT_TRUE(field.player().getComponent<PlayerController>()->gameStarted()) << "not an enemy's doing";
  // Box2D sees a shape leave in the step after it left: caught within one step's fall.
  const float stepFall = 10.0f * field.env.time.fixedDeltaTime;
  EXPECT_GT(lastAlive + halfBox, bottom - stepFall) << "alive until its box had left";
  EXPECT_LE(field.height() + halfBox, bottom) << "wholly below the boundary when caught";
  EXPECT_LT(field.height() + halfBox, field.camera().visibleRect({540.0f, 960.0f}).y) << "out of sight first";
  const int recorded = field.respawns();
  field.env.runFrames(120);
  EXPECT_EQ(field.game().getGameState(), GameState::DEAD);
  EXPECT_EQ(field.respawns(), recorded) << "the run ends once";
}

// The pad holds the idle pilot only: once the run has started, a pilot who hops and lets go falls
// out of the view and the run ends within a second of that, however short the hop (none at all
// included), on the shortest and the tallest portrait screen.
TEST(PlayFieldHopTest, EveryHopAndReleaseEndsTheRunWithinASecondOfSinkingOutOfSight) {
  for (const Vec2 screen : {Vec2{540.0f, 960.0f}, Vec2{540.0f, 1260.0f}}) {
    for (const int held : {0, 2, 8, 20, 35, 60}) {
      SCOPED_TRACE(testing::Message() << screen.y << " px tall, thrust held " << held << " frames");
      PlayField field;
      field.env.host.display.resize(static_cast<int>(screen.x), static_cast<int>(screen.y));
      field.bootToIdle();
      if (held == 0) {
        field.startRun();
      } else {
        field.key(Key::Space, true);  // starts the run and thrusts
        field.env.runFrame();
        ASSERT_EQ(field.game().getGameState(), GameState::PLAYING);
        for (int frame = 1; frame < held; ++frame) {
          field.clearEnemies();
          field.env.runFrame();
        }
        field.key(Key::Space, false);
      }
      const float halfBox = field.player().getComponent<BoxCollider2D>()->size().y / 2.0f;
      long long outOfSight = -1;
      for (int frame = 0; frame < 600 && field.game().getGameState() == GameState::PLAYING; ++frame) {
        field.clearEnemies();
        field.env.runFrame();
        if (outOfSight < 0 && field.height() + halfBox < field.camera().visibleRect(screen).y)
          outOfSight = field.env.time.frameCount;
      }
      ASSERT_GE(outOfSight, 0) << "the released pilot sank out of the view";
      ASSERT_EQ(field.game().getGameState(), GameState::DEAD);
      EXPECT_TRUE(field.player().getComponent<PlayerController>()->gameStarted()) << "the boundary's doing";
      EXPECT_LE(field.env.time.frameCount - outOfSight, 60) << "dead within a second of leaving the view";
    }
  }
}

TEST_F(PlayFieldScreenTest, EnemiesComeAtTheLevelsPaceFromBothSidesAndAreRemovedOnceAcross) {
  field.bootToIdle();
  const LevelTemplate& first = *field.backdrop().getCurrentLevel();
  field.startRun();
  // The pilot is held where it waited, below the enemies' lines, so the run lasts.
  const Vec3 rest = field.player().transform().position();
  const auto hold = [&] {
    field.player().transform().setPosition(rest);
    field.body().setVelocity({0.0f, 0.0f});
  };
  std::set<int> points;
  std::size_t mostAlive = 0;
  float lastSpawn = -1.0f;
  float delay = first.defaultSpawnDelay;
  // The time left only grows when an enemy was spawned and the clock restarted.
  double left = field.spawner().getTimeToNextSpawn();
  int spawns = 0;
  for (int frame = 0; frame < 1800 && spawns < 12; ++frame) {
    hold();
    field.env.runFrame();
    mostAlive = std::max(mostAlive, field.enemies().size());
    const double previous = std::exchange(left, field.spawner().getTimeToNextSpawn());
    if (left <= previous) continue;
    ++spawns;
    const float now = field.env.time.time;
    if (lastSpawn >= 0.0f) {
      EXPECT_GE(now, lastSpawn + delay - 1e-4f) << spawns;
      EXPECT_LT(now, lastSpawn + delay + 1.0f / 60.0f) << spawns;
    }
    delay -= first.spawnTimeReduce;
    EXPECT_NEAR(field.spawner().getSpawnDelay(), delay, 1e-4f);
    lastSpawn = now;
    // The newest enemy stands on its spawn point, which decides its heading: 0 to 2 fly right,
    // 3 and up left.
    const Transform& enemy = *field.enemies().back();
    int point = -1;
    for (int i = 0; i < 6; ++i) {
      const Vec3 p = field.object("SpawnPoint " + std::to_string(i)).transform().position();
      if ((Vec2{p.x, p.y} - Vec2{enemy.position().x, enemy.position().y}).length() < 1e-3f) point = i;
    }
    ASSERT_GE(point, 0);
    points.insert(point);
    EXPECT_FLOAT_EQ(enemy.right().x, point < 3 ? 1.0f : -1.0f) << point;
    const float speed = enemy.gameObject().getComponent<EnemyMovement>()->getSpeed();
    EXPECT_GE(speed, 4.0f);
    EXPECT_LE(speed, 6.0f);
  }
  ASSERT_EQ(spawns, 12);
  EXPECT_TRUE(*points.begin() < 3 && *points.rbegin() >= 3) << "both sides";
  EXPECT_LE(mostAlive, 5u) << "enemies that crossed were removed";
  EXPECT_LT(field.enemies().size(), 12u);
  for (Transform* enemy : field.enemies())
    EXPECT_LT(std::abs(enemy->position().x - field.camera().transform().position().x), FieldFeel::boundarySize.x);

  // Passing the level's end restarts the clock at the next level's own interval.
  field.climb(4.0f * static_cast<float>(field.game().getNextLevelScore()) + 6.0f);
  field.env.runFrame();
  ASSERT_EQ(field.game().getCurrentLevelIdx(), 1);
  const LevelTemplate& second = *field.spawner().getCurrentLevel();
  EXPECT_NE(&second, &first);
  EXPECT_FLOAT_EQ(field.spawner().getSpawnDelay(), second.defaultSpawnDelay);
  EXPECT_DOUBLE_EQ(field.spawner().getTimeToNextSpawn(), second.defaultSpawnDelay);
}

TEST(PlayFieldFairStartTest, TheFirstEnemyComesOneIntervalIntoTheRunHoweverLongTheMenuWasOpen) {
  const float menuSeconds[] = {0.0f, 0.5f, 1.6f, 5.0f};
  for (const float wait : menuSeconds) {
    SCOPED_TRACE(wait);
    PlayField field;
    field.bootToIdle();
    field.env.runFrames(static_cast<int>(wait * 60.0f));
    ASSERT_TRUE(field.enemies().empty()) << "nothing spawns in the menu";
    const float interval = field.spawner().getCurrentLevel()->defaultSpawnDelay;
    const Vec3 rest = field.player().transform().position();
    field.startRun();
    const float startedAt = field.env.time.time;
    const bool spawned = field.runUntil(
        [&] {
          field.player().transform().setPosition(rest);
          return !field.enemies().empty();
        },
        600);
    ASSERT_TRUE(spawned);
    const float delay = field.env.time.time - startedAt;
    EXPECT_GE(delay, interval - 1e-4f);
    EXPECT_LT(delay, interval + 1.0f / 60.0f + 1e-4f) << "spawned in the first frame that was due";
  }
}

TEST_F(PlayFieldScreenTest, ThreeCoinsRiseAheadAndACollectCountsOnceAndMovesItAboveTheHead) {
  field.bootToIdle();
  const float start = field.height();
  field.startRun();
  const auto coins = field.coins().coins();
  ASSERT_EQ(coins.size(), 3u);
  float below = start;
  for (GameObject* coin : coins) {
    const Vec3 p = coin->transform().position();
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_GE(p.y - below, 5.0f);
    EXPECT_LE(p.y - below, 50.0f);
    below = p.y;
  }
  EXPECT_FLOAT_EQ(field.coins().chainHead(), below);

  GameObject& first = *coins[0];
  field.climb(first.transform().position().y - field.height());
  ASSERT_TRUE(field.runUntil([&] { return field.game().getCurrentCoins() == 1; }, 3));
  const float moved = first.transform().position().y;
  EXPECT_GE(moved - below, 5.0f) << "placed above the old head";
  EXPECT_LE(moved - below, 50.0f);
  EXPECT_FLOAT_EQ(field.coins().chainHead(), moved);
  field.env.runFrames(30);
  EXPECT_EQ(field.game().getCurrentCoins(), 1) << "counted once";
  EXPECT_EQ(field.coins().coins().size(), 3u);
}

TEST_F(PlayFieldScreenTest, TheBackdropRingLiftsAndChangesLookAtAChapterStartAndAMidRunLevelChange) {
  field.bootToIdle();
  BackgroundSpawnController& backdrop = field.backdrop();
  const LevelTemplate& first = *backdrop.getCurrentLevel();
  const float offset = backdrop.getOffset();
  const auto expectDecorationsWithin = [&](int i) {
    const Vec3 centre = field.tile(i).transform().position();
    for (GameObject* decoration : backdrop.getBackgroundObjects(i)) {
      const Vec3 p = decoration->transform().position();
      // A drifting decoration has sunk by at most a frame's drift since it was strewn.
      EXPECT_LE(std::abs(p.x - centre.x), backdrop.getBackgroundWidth() / 2.0f) << i;
      EXPECT_LE(std::abs(p.y - centre.y), offset / 2.0f + 0.05f) << i;
      const float alpha = decoration->getComponentInChildren<SpriteRenderer>(true)->color.a;
      EXPECT_GE(alpha, 100.0f / 255.0f - 1e-4f);
      EXPECT_LE(alpha, 219.0f / 255.0f + 1e-4f);
    }
  };
  // The chapter start stacked the column from 0: transition first, then the main look.
  EXPECT_FLOAT_EQ(offset, FieldFeel::backgroundTileSize.y);
  for (int i = 0; i < FieldFeel::backgroundTileCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(field.tile(i).transform().position().y, offset * static_cast<float>(i));
    EXPECT_EQ(field.tile(i).sprite, i == 0 ? first.transitionBackground : first.mainBackground);
    const std::size_t count = backdrop.getBackgroundObjects(i).size();
    if (i == 0) {
      EXPECT_EQ(count, 0u);
    } else {
      EXPECT_GE(count, 3u);
      EXPECT_LE(count, 9u);
    }
    expectDecorationsWithin(i);
  }
  EXPECT_EQ(field.camera().backgroundColor, first.mainBackgroundColor);

  // Each climb of more than a tile lifts the lowest tile above the column, in ring order.
  field.startRun();
  const auto riseATile = [&] {
    field.climb(field.cameraY() + offset + 1.0f - field.height());
    field.env.runFrames(2);  // the camera rises in the first step, the lift follows in the next
  };
  // Four lifts stay within the first level's 30 points; the ring wraps in the new level's lifts.
  int lifts = 0;
  for (; lifts < 4; ++lifts) {
    const int k = backdrop.getLastBackgroundIdx();
    const float before = field.tile(k).transform().position().y;
    riseATile();
    EXPECT_EQ(k, lifts);
    EXPECT_FLOAT_EQ(field.tile(k).transform().position().y,
                    before + offset * static_cast<float>(FieldFeel::backgroundTileCount));
    EXPECT_EQ(field.tile(k).sprite, first.mainBackground);
    expectDecorationsWithin(k);
    ASSERT_EQ(field.game().getGameState(), GameState::PLAYING);
  }

  // Passing the level's end: the tiles in place keep their looks, the next lifts show the new level.
  // The rise that passes it lifts once more in the old look, and then the hand-over follows.
  for (; lifts < 8 && field.game().getCurrentLevelIdx() == 0; ++lifts) riseATile();
  ASSERT_EQ(field.game().getCurrentLevelIdx(), 1);
  const LevelTemplate& second = *backdrop.getCurrentLevel();
  ASSERT_NE(&second, &first);
  std::vector<SpriteRef> looks;
  for (int i = 0; i < FieldFeel::backgroundTileCount; ++i) looks.push_back(field.tile(i).sprite);
  field.env.runFrames(2);
  for (int i = 0; i < FieldFeel::backgroundTileCount; ++i)
    EXPECT_EQ(field.tile(i).sprite, looks[static_cast<std::size_t>(i)]) << i;
  for (const SpriteRef& look : {second.transitionBackground, second.mainBackground}) {
    const int k = backdrop.getLastBackgroundIdx();
    EXPECT_EQ(k, lifts++ % FieldFeel::backgroundTileCount) << "in ring order";
    riseATile();
    EXPECT_EQ(field.tile(k).sprite, look);
    EXPECT_EQ(field.tile(k).color, ColorUtil::white);
    expectDecorationsWithin(k);
  }
  EXPECT_EQ(field.camera().backgroundColor, second.mainBackgroundColor);
}

TEST_F(PlayFieldScreenTest, AScriptThatHoldsSpaceAndLetsGoEndsInDead) {
  field.bootToIdle();
  const long long now = field.env.time.frameCount;
  const std::string text = std::to_string(now + 1) + " keydown space\n" + std::to_string(now + 181) + " keyup space\n";
  auto parsed = InputScript::parse(text, field.env.services.display.height());
  ASSERT_TRUE(std::holds_alternative<InputScript>(parsed));
  field.env.events.play(std::get<InputScript>(parsed));
  field.env.runFrames(10);
  EXPECT_EQ(field.game().getGameState(), GameState::PLAYING) << "space started the run";
  ASSERT_TRUE(field.runUntil([&] { return field.game().getGameState() == GameState::DEAD; }, 600));
  EXPECT_GT(field.cameraY(), 5.0f) << "the pilot flew before it fell";
}

// Content with a picture missing still plays: the warning names the file once, and what should
// have shown it shows the fallback checker instead.
TEST(PlayFieldBadContentTest, AMissingPictureShowsTheFallbackAndTheRunGoesOn) {
  const std::filesystem::path content = std::filesystem::path(testing::TempDir()) / "content-without-bird";
  std::filesystem::remove_all(content);
  std::filesystem::copy(ZR_TEST_BUILD_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  ASSERT_TRUE(std::filesystem::remove(content / "sprites/enemies/bird.png"));

  PlayField field(content);
  LogCapture logs(field.env.log);
  field.bootToIdle();
  EXPECT_EQ(logs.count("Could not load picture sprites/enemies/bird.png"), 1);
  field.startRun();
  const SpriteRef fallback = field.env.host.assets.fallbackSprite();
  ASSERT_TRUE(field.runUntil(
      [&] {
        for (Transform* enemy : field.enemies())
          if (enemy->gameObject().getComponent<SpriteRenderer>()->sprite->texture == fallback->texture) return true;
        return false;
      },
      600))
      << "a bird spawned, drawn as the fallback";
  EXPECT_NE(field.game().getGameState(), GameState::LOADING);
}

}  // namespace
}  // namespace zr

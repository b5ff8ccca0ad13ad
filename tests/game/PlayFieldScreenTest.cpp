// The play field on the real main screen: the game's content, a fixed seed, a registered pilot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <variant>
#include <vector>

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
class PlayField {
 public:
  explicit PlayField(const std::filesystem::path& contentRoot = ZR_TEST_BUILD_CONTENT_DIR)
      : env(1.0 / 60.0, 7, contentRoot) {}

  TestServices env;

  /// Boots through the boot loader with a registered pilot and waits until the main screen is idle.
  void bootToIdle(PlayerData profile = registered()) {
    env.preferences.setString("playerData", profile.toJson().dump());
    GameSettings settings = GameSettings::defaults();
    settings.apiUrl = "http://api.test";
    env.screens.setTable(buildScreenTable(env.services, settings));
    env.screens.loadScreen(ConstUtil::LOAD_MAIN_SCENE);
    env.screens.endFrame();
    for (int i = 0;
         i < 60 && !(env.screens.currentIndex() == ConstUtil::MAIN_SCENE && game().getGameState() == GameState::IDLE);
         ++i)
      env.runFrame();
    ASSERT_EQ(game().getGameState(), GameState::IDLE);
  }
  static PlayerData registered() {
    PlayerData profile;
    profile.username = "Ada";
    // Already paid today, so no daily bonus is pending.
    const CalendarDate today = CalendarDate::localToday();
    profile.lastPlayedYear = today.year;
    profile.lastPlayedMonth = today.month;
    profile.lastPlayedDay = today.day;
    return profile;
  }

  Scene& scene() { return env.scene(); }
  GameObject& object(const std::string& name) {
    GameObject* found = scene().find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  GameService& game() { return *scene().findComponent<GameService>(); }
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

  void key(Key k, bool down) {
    env.events.push({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k, 0, {}, {}});
  }
  void startRun() {
    object("StartGameButton").getComponent<Button>()->click();
    ASSERT_EQ(game().getGameState(), GameState::PLAYING);
  }
  /// Moves the character up by units at rest, as a long climb would leave it.
  void climb(float units) {
    Transform& character = player().transform();
    const Vec3 p = character.position();
    character.setPosition({p.x, p.y + units, p.z});
    body().setVelocity({0.0f, 0.0f});
  }
  /// Removes every enemy in flight, for tests that measure the flight alone.
  void clearEnemies() {
    for (Transform* enemy : enemies()) scene().destroy(enemy->gameObject());
  }
  /// Runs frames until pred holds, at most limit frames; returns whether it held.
  template <class Pred>
  bool runUntil(Pred pred, int limit) {
    for (int i = 0; i < limit && !pred(); ++i) env.runFrame();
    return pred();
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
    PlayerData profile = PlayField::registered();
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

}  // namespace
}  // namespace zr

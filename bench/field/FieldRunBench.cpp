// Ten minutes of game time on the play field, headless and without rendering: the character
// climbs with thrust held, enemies come at the level's floor interval, coins are collected and
// the backdrop ring is lifted. Built from the same field components as the main screen. It has
// no UI, no saves and no drawing, so its figures are the play field's alone, never the game's
// (bench/game runs the real game).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/CatalogAssets.h"
#include "data/CatalogLoader.h"
#include "field/BackgroundSpawnController.h"
#include "field/CameraFollow.h"
#include "field/CoinSpawnController.h"
#include "field/EnemyDestroyer.h"
#include "field/EnemySpawnController.h"
#include "field/FieldFeel.h"
#include "field/ModelFactory.h"
#include "field/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AllocationCounter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "support/TestServices.h"

namespace zr {
namespace {

constexpr int framesPerMinute = 3600;
constexpr int minutes = 10;

/// The play field of the main screen without its panels: camera, character, spawn points,
/// boundary, coins and backdrop, with the run's end ignored so the climb goes on.
struct Field {
  Field(Scene& scene, const Catalog& catalog) {
    scene.physics().setGravity(FieldFeel::gravity);
    GameObject& cameraObject = scene.createObject("Main Camera");
    Camera& camera = cameraObject.addComponent<Camera>();
    cameraObject.transform().setPosition({0.0f, 0.0f, -10.0f});
    GameObject& column = scene.createObject("Backgrounds");
    std::vector<SpriteRenderer*> tiles;
    for (int i = 0; i < FieldFeel::backgroundTileCount; ++i) {
      auto& tile = scene.createObject("Background", &column).addComponent<SpriteRenderer>();
      tile.size = FieldFeel::backgroundTileSize;
      tiles.push_back(&tile);
    }
    GameObject& decorations = scene.createObject("BackgroundObjects");
    backdrop = &scene.createObject("Backdrop")
                    .addComponent<BackgroundSpawnController>(camera, tiles, decorations,
                                                             catalog.sprites.at("emptyBackground"));
    player = &scene.createObject("Player");
    player->setTag("Player");
    player->transform().setPosition({0.0f, -2.5f, 0.0f});
    player->addComponent<SpriteRenderer>();
    body = &player->addComponent<Rigidbody2D>();
    body->setGravityScale(FieldFeel::gravityScale);
    body->setDrag(FieldFeel::drag);
    body->setFixedRotation(true);
    player->addComponent<BoxCollider2D>().setSize(FieldFeel::characterBoxSize);
    player->addComponent<AudioSource>().setLoop(true);
    GameObject& jetpack = scene.createObject("Jetpack", player);
    jetpack.addComponent<SpriteRenderer>();
    controller = &player->addComponent<PlayerController>(jetpack);
    cameraObject.addComponent<CameraFollow>(player->transform());
    std::vector<Transform*> points;
    for (int side = 0; side < 2; ++side)
      for (const float height : FieldFeel::spawnPointHeights) {
        GameObject& point = scene.createObject("SpawnPoint", &cameraObject);
        point.transform().setLocalPosition(
            {side == 0 ? -FieldFeel::spawnPointX : FieldFeel::spawnPointX, height, 0.0f});
        points.push_back(&point.transform());
      }
    GameObject& enemies = scene.createObject("Enemies");
    spawner = &scene.createObject("EnemySpawner").addComponent<EnemySpawnController>(points, enemies);
    GameObject& coinObject = scene.createObject("CoinSpawner");
    auto& coinAudio = coinObject.addComponent<AudioSource>();
    coins = &coinObject.addComponent<CoinSpawnController>(catalog.models.at("coin"), coinAudio);
    GameObject& boundary = scene.createObject("Boundary", &cameraObject);
    auto& area = boundary.addComponent<BoxCollider2D>();
    area.setSize(FieldFeel::boundarySize);
    area.setTrigger(true);
    boundary.addComponent<EnemyDestroyer>([] {});
  }

  GameObject* player = nullptr;
  PlayerController* controller = nullptr;
  EnemySpawnController* spawner = nullptr;
  CoinSpawnController* coins = nullptr;
  BackgroundSpawnController* backdrop = nullptr;
  Rigidbody2D* body = nullptr;
};

long maxRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_TenMinuteClimb(benchmark::State& state) {
  for (auto _ : state) {
    TestServices env(1.0 / 60.0, 1, ZR_BENCH_CONTENT_DIR);
    const Catalog catalog = CatalogLoader::load(env.services.assets.root(),
                                                CatalogAssets::fromCache(env.services.assets, ModelFactory::build));
    const DataContainerTemplate& data = catalog.dataContainer;
    // The second level: two enemy kinds and a drifting decoration, spawning at its floor from the start.
    LevelTemplate level = data.chapters.front().levels.at(1);
    level.defaultSpawnDelay = level.minSpawnDelay;
    // The same level without decorations, for the stretch that must not allocate.
    LevelTemplate bare = level;
    bare.backgroundObjects.clear();

    Field field(env.scene(), catalog);
    int hits = 0;
    field.controller->init(&data.players.front(), &data.jetpacks.front(), false, [&hits] { ++hits; });
    env.runFrame();
    field.backdrop->setLevel(level, true);
    field.spawner->setLevel(level);
    field.spawner->setIsGameStarted(true);
    field.controller->setGameStarted(true);
    int coins = 0;
    field.coins->init(*field.player, false, [&coins] { ++coins; });
    env.events.push({InputEvent::Type::KeyDown, Key::Space, 0, {}, {}});

    std::vector<std::size_t> objects;
    std::vector<float> heights;
    std::size_t steadyAllocations = 0;
    std::size_t liftAllocations = 0;
    std::size_t otherAllocations = 0;
    // With spawning on, outside the frames that create or destroy objects.
    std::size_t spawningAllocations = 0;
    int spawningFrames = 0;
    int minutesWithCoins = 0;
    int minutesWithHits = 0;
    int coinsAtMinuteStart = 0;
    int hitsAtMinuteStart = 0;
    int lastLift = 0;
    int steadyFrames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= minutes * framesPerMinute; ++frame) {
      // The fifth minute: spawning off and bare tiles; after 5 s the last enemies have left.
      const int minute = (frame - 1) / framesPerMinute;
      const int inMinute = (frame - 1) % framesPerMinute;
      if (minute == 4 && inMinute == 0) {
        field.spawner->setIsGameStarted(false);
        field.backdrop->setLevel(bare, false);
      }
      const bool steady = minute == 4 && inMinute >= 300;
      const std::size_t before = allocationCount();
      const std::uint64_t changesBefore = env.scene().objectChanges();
      env.runFrame();
      if (minute != 4 && env.scene().objectChanges() == changesBefore) {
        spawningAllocations += allocationCount() - before;
        ++spawningFrames;
      }
      if (steady) {
        const std::size_t allocated = allocationCount() - before;
        steadyAllocations += allocated;
        ++steadyFrames;
        // Frames that allocate, told apart by what happened in them.
        if (allocated > 0) {
          if (field.backdrop->getLastBackgroundIdx() != lastLift)
            liftAllocations += allocated;
          else
            otherAllocations += allocated;
        }
      }
      lastLift = field.backdrop->getLastBackgroundIdx();
      if (minute == 4 && inMinute == framesPerMinute - 1) {
        field.spawner->setIsGameStarted(true);
        field.backdrop->setLevel(level, false);
      }
      // An enemy hit ends nothing here: the run goes straight on. The enemy that hit the character
      // pushes it off its line for a while; it is put back (as a restarted run would be), so that
      // coins and hits go on for the whole ten minutes.
      if (const Vec3 at = field.player->transform().position(); at.x != 0.0f) {
        field.player->transform().setPosition({0.0f, at.y, at.z});
        field.body->setVelocity({0.0f, field.body->velocity().y});
      }
      if (!field.controller->gameStarted()) field.controller->setGameStarted(true);
      if (inMinute == framesPerMinute - 1) {
        if (coins > coinsAtMinuteStart) ++minutesWithCoins;
        if (hits > hitsAtMinuteStart) ++minutesWithHits;
        coinsAtMinuteStart = coins;
        hitsAtMinuteStart = hits;
        objects.push_back(env.scene().allObjects().size());
        heights.push_back(field.player->transform().position().y);
      }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);

    float slowestMinute = heights.front() + 2.5f;
    for (std::size_t i = 1; i < heights.size(); ++i)
      slowestMinute = std::min(slowestMinute, heights[i] - heights[i - 1]);
    state.counters["run_seconds"] = seconds;
    state.counters["times_real_time"] = minutes * 60.0 / seconds;
    state.counters["max_rss_mb"] = static_cast<double>(maxRssKb()) / 1024.0;
    state.counters["objects_min"] = static_cast<double>(*std::min_element(objects.begin() + 1, objects.end()));
    state.counters["objects_max"] = static_cast<double>(*std::max_element(objects.begin() + 1, objects.end()));
    state.counters["objects_last"] = static_cast<double>(objects.back());
    state.counters["steady_allocations_per_frame"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
    state.counters["steady_allocations_in_lift_frames"] = static_cast<double>(liftAllocations);
    state.counters["steady_allocations_elsewhere"] = static_cast<double>(otherAllocations);
    state.counters["climb_units"] = heights.back();
    state.counters["slowest_minute_climb"] = slowestMinute;
    state.counters["enemy_hits"] = hits;
    state.counters["coins"] = coins;
    state.counters["minutes_with_coins"] = minutesWithCoins;
    state.counters["minutes_with_hits"] = minutesWithHits;
    state.counters["spawning_allocations_per_frame"] =
        static_cast<double>(spawningAllocations) / static_cast<double>(spawningFrames);
  }
}
BENCHMARK(BM_TenMinuteClimb)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zr

BENCHMARK_MAIN();

// Recorded runs on the real main screen: a record played back gives the same run, bit for bit,
// however long the menu was open and whatever the generator drew before the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "MainScreenFixture.h"
#include "app/ScreenTable.h"
#include "data/BestRunStore.h"
#include "data/GhostSetting.h"
#include "data/Replay.h"
#include "field/GhostController.h"
#include "game/GameService.h"
#include "game/ReplayPlayback.h"
#include "platform/assets/PngIo.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"

namespace zr {
namespace {

// How a run ended, with a hash of the play field in the frame it ended.
struct RunEnd {
  int score = 0;
  int coins = 0;
  long long deathStep = -1;
  std::uint64_t world = 0;
  bool operator==(const RunEnd&) const = default;
};

void mix(std::uint64_t& hash, float value) {
  hash ^= std::bit_cast<std::uint32_t>(value);
  hash *= 1099511628211ull;
}
void mix(std::uint64_t& hash, Vec3 p) {
  mix(hash, p.x);
  mix(hash, p.y);
}

// The actors of a run: the character (place and speed), the camera, every enemy and every coin.
std::uint64_t worldHash(MainScreenBoot& game) {
  std::uint64_t hash = 14695981039346656037ull;
  GameObject& player = game.object("Player");
  mix(hash, player.transform().position());
  const Vec2 v = player.getComponent<Rigidbody2D>()->velocity();
  mix(hash, v.x);
  mix(hash, v.y);
  mix(hash, game.object("Main Camera").transform().position());
  for (const Transform* enemy : game.object("Enemies").transform().children()) mix(hash, enemy->position());
  for (const Transform* coin : game.object("CoinSpawner").transform().children()) mix(hash, coin->position());
  return hash;
}

// The game booted with a recording hook, or with a record to play. The play field is hashed when
// the run ends, in the step it ends in: the steps after it in the same frame are no part of it.
class RecordedGame : public MainScreenBoot {
 public:
  RecordedGame(std::uint64_t seed, std::shared_ptr<ReplayPlayback> playback = nullptr,
               std::shared_ptr<BestRunStore> bestRuns = nullptr)
      : MainScreenBoot(seed), playback(std::move(playback)), bestRuns(std::move(bestRuns)) {}

  std::vector<ScreenManager::ScreenBuilder> screenTable() override {
    RunRecords records;
    records.playback = playback;
    records.bestRuns = bestRuns;
    records.onRunRecorded = [this](const Replay& run) {
      recorded = run;
      worldAtEnd = worldHash(*this);
      heightAtEnd = object("Player").transform().position().y;
    };
    return buildScreenTable(env.services, settings, records);
  }

  std::shared_ptr<ReplayPlayback> playback;
  std::shared_ptr<BestRunStore> bestRuns;
  std::optional<Replay> recorded;
  std::uint64_t worldAtEnd = 0;
  float heightAtEnd = 0.0f;
};

struct RandomRun {
  int menuFrames;
  std::uint64_t appSeed;
  std::vector<double> frameTimes;  // cycled
  std::vector<int> toggles;        // frames into the run at which the thrust key flips
};

RandomRun randomRun(std::mt19937_64& dice) {
  RandomRun run;
  run.menuFrames = std::uniform_int_distribution<int>(0, 200)(dice);
  run.appSeed = dice();
  const double choices[] = {1.0 / 60.0, 1.0 / 30.0, 1.0 / 144.0, 0.021, 0.15};
  const int count = std::uniform_int_distribution<int>(1, 4)(dice);
  for (int i = 0; i < count; ++i) run.frameTimes.push_back(choices[dice() % 5]);
  int at = 0;
  while (at < 1200) {
    at += std::uniform_int_distribution<int>(5, 90)(dice);
    run.toggles.push_back(at);
  }
  return run;
}

// Plays a run live with the key, the clock cycling through the run's frame times, and returns
// its record and end.
std::pair<Replay, RunEnd> playLive(const RandomRun& run, RecordedGame& game,
                                   const std::function<void(int)>& afterFrame = {}) {
  game.bootToMain();
  game.env.runFrames(run.menuFrames);
  EXPECT_EQ(game.game().getGameState(), GameState::IDLE);
  game.key(Key::Space, true);
  bool held = true;
  std::size_t toggle = 0;
  for (int frame = 0; frame < 4000 && game.game().getGameState() != GameState::DEAD; ++frame) {
    if (toggle < run.toggles.size() && frame == run.toggles[toggle]) {
      held = !held;
      game.key(Key::Space, held);
      ++toggle;
    }
    // Past the last toggle the key is let go for good, so the pilot sinks out of view.
    if (toggle == run.toggles.size() && held) {
      held = false;
      game.key(Key::Space, false);
    }
    game.env.clock.queue({run.frameTimes[static_cast<std::size_t>(frame) % run.frameTimes.size()]});
    game.env.runFrame();
    if (afterFrame) afterFrame(frame);
  }
  EXPECT_EQ(game.game().getGameState(), GameState::DEAD);
  EXPECT_TRUE(game.recorded.has_value());
  const Replay record = game.recorded.value_or(Replay{});
  return {record, {game.game().getCurrentScore(), game.game().getCurrentCoins(), record.deathStep, game.worldAtEnd}};
}

std::pair<Replay, RunEnd> playLive(const RandomRun& run) {
  RecordedGame game(run.appSeed);
  game.storeProfile(game.registered());
  return playLive(run, game);
}

// Plays a record on a game booted with another seed after another menu wait.
RunEnd playBack(const Replay& record, std::uint64_t appSeed, int menuFrames) {
  SequenceClock nominal(1.0 / 60.0);
  auto playback = std::make_shared<ReplayPlayback>(record, nominal);
  RecordedGame game(appSeed, playback);
  game.storeProfile(game.registered());
  Engine engine(game.env.services, game.env.time, *playback, game.env.events);
  game.boot();
  for (int i = 0; i < menuFrames; ++i) engine.runFrame();
  for (int frame = 0; frame < 8000 && !playback->outcome(); ++frame) {
    // Input is ignored during playback.
    game.key(Key::Space, frame % 7 < 3);
    engine.runFrame();
  }
  EXPECT_TRUE(playback->outcome().has_value());
  const auto end = playback->outcome().value_or(ReplayPlayback::Outcome{});
  return {end.score, end.coins, end.deathStep, game.worldAtEnd};
}

TEST(ReplayTest, FiftyRandomRunsReplayToTheSameEndBitForBit) {
  std::mt19937_64 dice(20261223);
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    const RandomRun run = randomRun(dice);
    const auto [record, live] = playLive(run);
    ASSERT_GE(live.deathStep, 1);
    EXPECT_EQ(record.score, live.score);
    EXPECT_EQ(record.coins, live.coins);
    // Another generator state and another menu wait before the run: the same run.
    const RunEnd replayed = playBack(record, run.appSeed ^ 0x9e3779b97f4a7c15ull, run.menuFrames / 2 + 37);
    EXPECT_EQ(replayed, live) << "score " << replayed.score << " vs " << live.score << ", death step "
                              << replayed.deathStep << " vs " << live.deathStep;
  }
}

TEST(ReplayTest, ARecordCutOneFrameShortEndsDifferently) {
  std::mt19937_64 dice(7);
  const RandomRun run = randomRun(dice);
  const auto [record, live] = playLive(run);
  ASSERT_GE(live.deathStep, 1);
  ASSERT_EQ(playBack(record, 3, 40), live);

  std::vector<Replay::DurationRun> durations = record.durations();
  if (--durations.back().frames == 0) durations.pop_back();
  Replay cut = record;
  ASSERT_TRUE(cut.assign(durations, record.thrustRuns()));
  const RunEnd shortened = playBack(cut, 3, 40);
  EXPECT_NE(shortened, live);
  EXPECT_EQ(shortened.deathStep, -1) << "the record ends before the death";
}

// A folder of kept best runs for one test.
class BestRunFolder {
 public:
  BestRunFolder() : dir(std::filesystem::temp_directory_path() / ("zr-ghost-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~BestRunFolder() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  Log log;
};

TEST(GhostTest, TheGhostFliesTheBestRunToItsEndAndTouchesNothing) {
  BestRunFolder folder;
  auto store = std::make_shared<BestRunStore>(folder.dir, folder.log);
  std::mt19937_64 dice(11);
  RandomRun run = randomRun(dice);
  // The first run becomes the chapter's best.
  RecordedGame first(run.appSeed, nullptr, store);
  first.storeProfile(first.registered());
  const auto [best, bestEnd] = playLive(run, first);
  ASSERT_GT(best.score, 0);
  store->flush();
  ASSERT_TRUE(store->load(0, best.contentVersion)) << "kept as the best";

  // The same run again, with and without the ghost: the ghost changes nothing in it.
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    RecordedGame again(run.appSeed, nullptr, store);
    again.storeProfile(again.registered());
    GhostSetting::setShown(again.env.preferences, shown);
    const auto [record, end] = playLive(run, again);
    EXPECT_EQ(end, bestEnd) << "the ghost touches no enemy and no coin";
    GameObject& ghost = again.object("Ghost");
    EXPECT_EQ(ghost.getComponentInChildren<Collider>(true), nullptr);
    EXPECT_EQ(ghost.activeSelf(), shown);
    if (!shown) continue;
    const GhostController& controller = *ghost.getComponent<GhostController>();
    EXPECT_EQ(controller.stepsFlown(), best.deathStep) << "it ends where the best run ended";
    // A hit holds the world for a moment after the run ended.
    again.env.runFrames(30);
    EXPECT_FALSE(controller.racing());
    EXPECT_FLOAT_EQ(ghost.transform().position().x, best.startX + GhostController::lineOffset);
    // The same speeds step for step; the places to within rounding, as Box2D keeps the pilot's
    // centre of mass at its box's computed centroid, a rounding error away from its origin.
    EXPECT_NEAR(ghost.transform().position().y, first.heightAtEnd, 0.01f) << "the best run's own flight";
  }
}

// The same run at the same steps with and without the ghost: the frames differ only where the
// ghost is drawn, a pilot-sized patch beside the pilot's line.
TEST(GhostTest, ScreenshotsShowTheGhostBesideThePilotAtFixedSteps) {
  BestRunFolder folder;
  auto store = std::make_shared<BestRunStore>(folder.dir, folder.log);
  std::mt19937_64 dice(11);
  const RandomRun run = randomRun(dice);
  RecordedGame first(run.appSeed, nullptr, store);
  first.storeProfile(first.registered());
  playLive(run, first);
  store->flush();

  constexpr int steps[] = {8, 24};
  std::map<bool, std::vector<Texture>> frames;
  for (const bool shown : {true, false}) {
    RecordedGame again(run.appSeed, nullptr, store);
    again.storeProfile(again.registered());
    GhostSetting::setShown(again.env.preferences, shown);
    playLive(run, again, [&](int frame) {
      if (std::find(std::begin(steps), std::end(steps), frame) == std::end(steps)) return;
      frames[shown].push_back(again.env.captureFrame());
      const auto path = std::filesystem::path(testing::TempDir()) /
                        ("ghost_" + std::to_string(frame) + (shown ? "_shown.png" : "_hidden.png"));
      EXPECT_TRUE(savePng(frames[shown].back(), path)) << path;
    });
  }
  ASSERT_EQ(frames[true].size(), std::size(steps));
  ASSERT_EQ(frames[false].size(), std::size(steps));
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i]);
    const Texture& with = frames[true][i];
    const Texture& without = frames[false][i];
    int left = with.width(), right = -1, bottom = with.height(), top = -1;
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x)
        if (with.pixel(x, y) != without.pixel(x, y)) {
          left = std::min(left, x);
          right = std::max(right, x);
          bottom = std::min(bottom, y);
          top = std::max(top, y);
        }
    ASSERT_GE(right, 0) << "the ghost is drawn";
    // One translucent pilot, about 3.5 units to the side at 48 pixels a unit: nothing else changed.
    EXPECT_LE(right - left, 120);
    EXPECT_LE(top - bottom, 120);
    EXPECT_GT(left, with.width() / 2) << "beside the pilot, who flies on the middle line";
  }
}

}  // namespace
}  // namespace zr

/*
 * Runs a recorded replay through its file format and through the store that keeps the best run of
 * a chapter. One sample run feeds the tests: it is encoded and decoded for an exact comparison,
 * its bytes are damaged in several ways to check the refusals, and it is saved and loaded through
 * a temporary directory. Decoding gives either a replay or an error with a message, so the tests
 * ask which one is held before they use it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "data/BestRunStore.h"
#include "data/ReplayCodec.h"
#include "platform/core/Log.h"

namespace zr {
namespace {

Replay sampleRun() {
  Replay run;
  run.contentVersion = 0x1234'5678'9abc'def0ull;
  run.chapterId = 2;
  run.playerId = 1;
  run.jetpackId = 3;
  run.seed = 99;
  run.startY = -2.4825f;
  // 200 frames of 1/60 second, then 100 of 0.021. With the five single frames below, that makes
  // the 305 the decoder must report.
  for (int i = 0; i < 300; ++i) run.addFrame(i < 200 ? 1.0 / 60.0 : 0.021);
  // A window's frames: whole microseconds, each a little different.
  for (const double seconds : {0.016667, 0.016701, 0.0166, 0.1, 0.0}) run.addFrame(seconds);
  // Thrust is on for 20 steps and off for 30. 320 steps are six such cycles and 20 more, so the
  // recording ends while thrust is on.
  for (int i = 0; i < 320; ++i) run.addStep(i % 50 < 20);
  run.score = 41;
  run.coins = 3;
  run.deathStep = 320;
  return run;
}

TEST(ReplayCodecTest, ARunSurvivesTheFileBitForBit) {
  const Replay run = sampleRun();
  const auto decoded = ReplayCodec::decode(ReplayCodec::encode(run));
  ASSERT_TRUE(std::holds_alternative<Replay>(decoded)) << std::get<ReplayCodec::Error>(decoded).message;
  const Replay& back = std::get<Replay>(decoded);
  EXPECT_EQ(back.contentVersion, run.contentVersion);
  EXPECT_EQ(back.chapterId, 2);
  EXPECT_EQ(back.playerId, 1);
  EXPECT_EQ(back.jetpackId, 3);
  EXPECT_EQ(back.seed, 99u);
  EXPECT_EQ(back.startY, run.startY);
  EXPECT_EQ(back.frameCount(), 305);
  ASSERT_EQ(back.durations().size(), run.durations().size());
  for (std::size_t i = 0; i < run.durations().size(); ++i) {
    // Compared exactly and not within a tolerance: 1.0 / 60.0 has no finite binary form, so a
    // rounded copy would differ.
    EXPECT_EQ(back.durations()[i].seconds, run.durations()[i].seconds) << i;
    EXPECT_EQ(back.durations()[i].frames, run.durations()[i].frames) << i;
  }
  EXPECT_EQ(back.stepCount(), 320);
  EXPECT_EQ(back.thrustRuns(), run.thrustRuns());
  EXPECT_EQ(back.score, 41);
  EXPECT_EQ(back.deathStep, 320);
}

TEST(ReplayCodecTest, FilesThatDoNotFitAreRefusedWithAReason) {
  const std::string good = ReplayCodec::encode(sampleRun());
  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
  std::string otherVersion = good;
  // Byte 4 comes right after the four bytes of the magic and holds the format version that the
  // error message quotes.
  otherVersion[4] = 1;
  // An empty reason is found in any message, so those cases check only that the bytes are refused.
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "empty"},
      {"another kind of file", "{\"playerData\": 1}", "not a replay"},
      {"another format version", otherVersion, "format version 1"},
      {"truncated in the middle", good.substr(0, good.size() / 2), "truncated"},
      {"truncated by one byte", good.substr(0, good.size() - 1), ""},
      {"one bit changed", flipped, ""},
      {"trailing bytes", good + "x", "corrupt"},
      {"the magic alone", good.substr(0, 4), "truncated"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = ReplayCodec::decode(c.bytes);
    ASSERT_TRUE(std::holds_alternative<ReplayCodec::Error>(decoded));
    EXPECT_NE(std::get<ReplayCodec::Error>(decoded).message.find(c.reason), std::string::npos)
        << std::get<ReplayCodec::Error>(decoded).message;
  }
}

TEST(BestRunStoreTest, KeepsABestPerChapterAndRefusesOtherContentWithAWarning) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("zr-best-runs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // Leftovers of an earlier run would make the first load succeed.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Log log;
  LogCapture logs(log);
  const Replay run = sampleRun();
  {
    BestRunStore store(dir, log);
    EXPECT_FALSE(store.load(2, run.contentVersion)) << "nothing kept yet";
    store.save(2, run);
    // Comes before the load, so the test does not rely on save() having finished its work by
    // itself.
    store.flush();
    const auto kept = store.load(2, run.contentVersion);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->score, 41);
    EXPECT_TRUE(logs.lines().empty());
    // Must follow the check for an empty log, since this refusal is what writes the warning.
    EXPECT_FALSE(store.load(2, run.contentVersion + 1));
    EXPECT_TRUE(logs.containsPrefix(LogLevel::Warning, "The best run"));
  }
  // Four bytes replace the whole run. The temporary stream closes at the end of the statement, so
  // they are written out before the load below.
  std::ofstream(BestRunStore::fileFor(dir, 2), std::ios::binary | std::ios::trunc) << "ZRRP";
  BestRunStore store(dir, log);
  EXPECT_FALSE(store.load(2, run.contentVersion)) << "a truncated file is refused";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zr

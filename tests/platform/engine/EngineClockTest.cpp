#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/TestServices.h"

namespace zr {
namespace {

constexpr double frame = 1.0 / 60.0;

struct ClockCase {
  const char* name;
  std::vector<double> durations;   // real frame durations, one per frame
  std::vector<int> steps;          // fixed steps each frame runs
  std::vector<double> deltaTimes;  // the frame durations components see
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

class EngineClockTest : public ::testing::TestWithParam<ClockCase> {};

// After a stall or a resume the frame is clamped to maxFrameTime and at most five steps run; what
// is left over is dropped, so the frames after it run one step each instead of catching up.
TEST_P(EngineClockTest, StepsAndDeltaTimePerFrame) {
  const ClockCase& c = GetParam();
  TestServices env(frame);
  env.time.fixedDeltaTime = static_cast<float>(frame);
  for (const double d : c.durations) env.clock.queue({d});
  double gameTime = 0.0;
  for (std::size_t i = 0; i < c.durations.size(); ++i) {
    env.runFrame();
    EXPECT_EQ(env.engine.lastFixedSteps(), c.steps[i]) << c.name << ", frame " << i + 1;
    EXPECT_FLOAT_EQ(env.time.deltaTime, static_cast<float>(c.deltaTimes[i])) << c.name << ", frame " << i + 1;
    // The game clock is the start of the frame: the sum of the clamped durations before it.
    EXPECT_NEAR(env.time.time, gameTime, 1e-6) << c.name << ", frame " << i + 1;
    gameTime += c.deltaTimes[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineClockTest,
    ::testing::Values(ClockCase{"stallThenNormal",
                                {frame, 5.0, frame, frame, frame},
                                {1, 5, 1, 1, 1},
                                {frame, 0.1, frame, frame, frame}},
                      ClockCase{"resumeAfterAnHour", {3600.0, frame, frame}, {5, 1, 1}, {0.1, frame, frame}},
                      ClockCase{"justOverFiveSteps", {0.09, frame, frame}, {5, 1, 1}, {0.09, frame, frame}},
                      ClockCase{"slowFramesCatchUpUnderTheCap", {3 * frame, frame}, {3, 1}, {3 * frame, frame}},
                      ClockCase{"shortFramesCarryTheirRest",
                                {frame / 2, frame / 2, frame / 2, frame / 2},
                                {0, 1, 0, 1},
                                {frame / 2, frame / 2, frame / 2, frame / 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ten minutes of frames: a float clock summed frame by frame would be 0.1 s off by now.
TEST(EngineClock, TenMinutesOfFramesKeepTheGameClockExact) {
  TestServices env(frame);
  constexpr int frames = 10 * 60 * 60;
  env.runFrames(frames + 1);
  EXPECT_NEAR(env.time.time, frames * frame, 1e-3);
}

}  // namespace
}  // namespace zr

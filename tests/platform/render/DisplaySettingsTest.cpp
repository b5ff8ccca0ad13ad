#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/render/FramePacer.h"
#include "platform/render/SdlWindow.h"

namespace zr {
namespace {

// A pacer on a clock the test moves: each frame takes `work` seconds, then the pacer may sleep.
struct PacedFrames {
  Display display;
  double clock = 0.0;
  std::vector<double> sleeps;
  FramePacer pacer{display, [this] { return clock; },
                   [this](double s) {
                     sleeps.push_back(s);
                     clock += s;
                   }};
  void frame(double work) {
    clock += work;
    pacer.endFrame();
  }
};

TEST(FramePacer, SleepsAwayTheRestOfEachFramesShareOfASecond) {
  PacedFrames paced;
  paced.display.setTargetFrameRate(60);
  paced.frame(0.004);  // the first frame only starts the count
  ASSERT_TRUE(paced.sleeps.empty());
  paced.frame(0.004);
  paced.frame(0.020);  // a slow frame: no sleep, and no debt carried on
  paced.frame(0.010);
  ASSERT_EQ(paced.sleeps.size(), 2u);
  EXPECT_NEAR(paced.sleeps[0], 1.0 / 60.0 - 0.004, 1e-9);
  EXPECT_NEAR(paced.sleeps[1], 1.0 / 60.0 - 0.010, 1e-9);

  paced.display.setTargetFrameRate(30);
  paced.frame(0.010);
  ASSERT_EQ(paced.sleeps.size(), 3u);
  EXPECT_NEAR(paced.sleeps[2], 1.0 / 30.0 - 0.010, 1e-9);

  paced.display.setTargetFrameRate(0);  // uncapped
  paced.frame(0.001);
  EXPECT_EQ(paced.sleeps.size(), 3u);
}

// Runs on SDL's dummy video driver, which keeps the sizes it is given.
TEST(SdlWindowOrientation, APortraitGameTurnsALandscapeWindowBack) {
  Log log;
  auto window = SdlWindow::open(log, 540, 960);
  if (!window) GTEST_SKIP() << "no SDL video driver";
  const auto size = [&] {
    int w = 0, h = 0;
    SDL_GetWindowSize(window->handle(), &w, &h);
    return std::pair{w, h};
  };
  window->keepOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(size(), (std::pair{540, 960})) << "a portrait window stays as it is";
  SDL_SetWindowSize(window->handle(), 1280, 720);
  window->keepOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(size(), (std::pair{720, 1280}));
  window->keepOrientation(ScreenOrientation::Landscape);
  EXPECT_EQ(size(), (std::pair{1280, 720}));
}

}  // namespace
}  // namespace zr

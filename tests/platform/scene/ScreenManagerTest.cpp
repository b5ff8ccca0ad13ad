/*
 * Checks how screens are swapped, using a table of two builders that each create one recognisable
 * object. Loads are only requested at first and take effect as frames run, so the tests look up
 * "boot" and "main" before and after env.runFrame().
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/ScreenManager.h"
#include "platform/scene/Scene.h"
#include "support/TestServices.h"

namespace zr {
namespace {

class ScreenManagerTest : public ::testing::Test {
 protected:
  // Leaves screen 0 fully loaded, since ending the frame carries out the request, so each test
  // starts with "boot" alive.
  ScreenManagerTest() {
    env.screens.setTable({
        [](Scene& s) { s.createObject("boot"); },
        [this](Scene& s) {
          ++mainBuilds;
          s.createObject("main");
        },
    });
    env.screens.loadScreen(0);
    env.screens.endFrame();
  }
  TestServices env;
  int mainBuilds = 0;
};

TEST_F(ScreenManagerTest, LoadReplacesTheScreenAtTheEndOfTheFrame) {
  env.screens.loadScreen(1);
  EXPECT_NE(env.scene().find("boot"), nullptr);
  env.runFrame();
  EXPECT_EQ(env.screens.currentIndex(), 1);
  EXPECT_EQ(env.scene().find("boot"), nullptr);
  EXPECT_NE(env.scene().find("main"), nullptr);
}

TEST_F(ScreenManagerTest, AsyncLoadReportsProgressAndCompletesOnce) {
  auto load = env.screens.loadScreenAsync(1);
  int completions = 0;
  bool oldScreenAliveAtCompletion = false;
  // The callback runs before the swap, so it can still find the old screen's object.
  load->onCompleted([&] {
    ++completions;
    oldScreenAliveAtCompletion = env.scene().find("boot") != nullptr;
  });
  std::vector<float> progress;
  // The limit of ten frames makes a load that never finishes fail the test instead of hanging it.
  while (!load->isDone() && progress.size() < 10) {
    env.runFrame();
    progress.push_back(load->progress());
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GE(progress.size(), 2u) << "built over several frames";
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(oldScreenAliveAtCompletion);
  EXPECT_EQ(env.screens.currentIndex(), 1);
  EXPECT_EQ(mainBuilds, 1);
  env.runFrame();
  EXPECT_EQ(completions, 1);
}

TEST_F(ScreenManagerTest, UnknownIndexIsRefusedWithAWarning) {
  env.screens.loadScreen(7);
  env.runFrame();
  EXPECT_EQ(env.screens.currentIndex(), 0);
  EXPECT_TRUE(env.logs.contains("Unknown screen index 7"));
}

}  // namespace
}  // namespace zr

// Pausing a run, from SDL's own events through the event source the game reads in a window to the
// paused world, the pause screen, the count and the run going on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainScreenFixture.h"
#include "data/DataController.h"
#include "platform/input/SdlEventSource.h"
#include "platform/render/Display.h"

namespace zr {
namespace {

SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

SDL_Event appEvent(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

SDL_Event keyEvent(SDL_EventType type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event mouseEvent(SDL_EventType type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

struct PauseCause {
  const char* label;
  std::vector<SDL_Event> events;
};

class RunPauseTest : public MainScreenBoot {
 protected:
  void SetUp() {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    env.events.readFrom(&sdlEvents);
  }
  void TearDown() {
    env.events.readFrom(nullptr);
    SDL_Quit();
  }

  void push(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  /// A click of the mouse in the middle of the window.
  void tap() {
    const int x = env.host.display.width() / 2;
    const int y = env.host.display.height() / 2;
    push({mouseEvent(SDL_MOUSEBUTTONDOWN, x, y), mouseEvent(SDL_MOUSEBUTTONUP, x, y)});
  }
  /// Boots and starts a run with Space, then lets it go on for half a second: the pilot falls
  /// from the start, so a run left alone for longer sinks out of view soon after the pause.
  void startRun() {
    storeProfile(registered());
    bootToMain();
    push({keyEvent(SDL_KEYDOWN, SDLK_SPACE)});
    env.runFrame();
    push({keyEvent(SDL_KEYUP, SDLK_SPACE)});
    env.runFrames(30);
    ASSERT_EQ(game().getGameState(), GameState::PLAYING);
  }
  bool pauseShown() { return object("PausePanel").activeInHierarchy(); }
  const std::string& pauseText() { return text("PauseText").text(); }
  float height() { return object("Player").transform().position().y; }

  SdlEventSource sdlEvents{env.host.display};
};

class RunPauseCauseTest : public RunPauseTest, public testing::TestWithParam<PauseCause> {
 protected:
  void SetUp() override { RunPauseTest::SetUp(); }
  void TearDown() override { RunPauseTest::TearDown(); }
};

TEST_P(RunPauseCauseTest, TheRunStopsUntilATapAndACountOfThree) {
  startRun();
  const int savesBefore = env.preferences.writeCount();
  push(GetParam().events);
  env.runFrame();

  // Paused: the world, its clock and the audio stand still, and the profile was written.
  ASSERT_TRUE(pauseShown());
  EXPECT_EQ(pauseText(), "PAUSED - tap to go on");
  EXPECT_TRUE(env.audio.paused());
  EXPECT_GT(env.preferences.writeCount(), savesBefore);
  // The frame that paused took its time; from the next one on the clock stands.
  env.runFrame();
  const float clock = env.time.time;
  const float at = height();
  push({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  env.runFrames(300);
  EXPECT_EQ(env.time.time, clock);
  EXPECT_EQ(height(), at);
  EXPECT_TRUE(object("Enemies").transform().children().empty());
  EXPECT_EQ(pauseText(), "PAUSED - tap to go on");

  // A tap starts the count; the world stays still through it, in real seconds.
  tap();
  env.runFrame();
  EXPECT_EQ(pauseText(), "3");
  env.runFrames(60);
  EXPECT_EQ(pauseText(), "2");
  env.runFrames(60);
  EXPECT_EQ(pauseText(), "1");
  EXPECT_EQ(env.time.time, clock);
  EXPECT_EQ(height(), at);
  env.runFrames(60);

  // Going on: the pause screen is gone, the clock and the world move, the audio plays.
  EXPECT_FALSE(pauseShown());
  EXPECT_FALSE(env.audio.paused());
  env.runFrames(30);
  EXPECT_GT(env.time.time, clock + 0.4f);
  EXPECT_NE(height(), at);
  EXPECT_EQ(game().getGameState(), GameState::PLAYING);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, RunPauseCauseTest,
    testing::Values(PauseCause{"FocusLost", {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}},
                    PauseCause{"Minimised", {windowEvent(SDL_WINDOWEVENT_MINIMIZED)}},
                    PauseCause{"Background", {appEvent(SDL_APP_WILLENTERBACKGROUND)}},
                    PauseCause{"Escape", {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), keyEvent(SDL_KEYUP, SDLK_ESCAPE)}},
                    PauseCause{"P", {keyEvent(SDL_KEYDOWN, SDLK_p), keyEvent(SDL_KEYUP, SDLK_p)}},
                    PauseCause{"BackKey", {keyEvent(SDL_KEYDOWN, SDLK_AC_BACK), keyEvent(SDL_KEYUP, SDLK_AC_BACK)}}),
    [](const testing::TestParamInfo<PauseCause>& param) { return std::string(param.param.label); });

class RunPauseFlowTest : public RunPauseTest, public testing::Test {
 protected:
  void SetUp() override { RunPauseTest::SetUp(); }
  void TearDown() override { RunPauseTest::TearDown(); }
};

TEST_F(RunPauseFlowTest, LosingTheFocusDuringTheCountPausesAgain) {
  startRun();
  push({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  env.runFrame();
  tap();
  env.runFrames(70);
  ASSERT_EQ(pauseText(), "2");
  push({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  env.runFrames(240);
  EXPECT_EQ(pauseText(), "PAUSED - tap to go on");
  EXPECT_TRUE(env.audio.paused());
}

TEST_F(RunPauseFlowTest, OutsideARunNothingPauses) {
  storeProfile(registered());
  bootToMain();
  push({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), keyEvent(SDL_KEYDOWN, SDLK_p)});
  env.runFrames(2);
  EXPECT_FALSE(pauseShown());
  EXPECT_FALSE(env.audio.paused());
  EXPECT_EQ(game().getGameState(), GameState::IDLE);
}

}  // namespace
}  // namespace zr

/*
 * Renders the overlay that paints a running ad and share notes over the screen, and judges it by
 * the pixels read back. The tests act on the two services, the overlay reads its state from them,
 * and a single Time object passed to all three decides what shows, so time is moved by assigning
 * time.time instead of waiting. The fixture tests compare one pixel with its value from before the
 * ad or note, while the parameterised test scans a whole frame at several screen sizes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/DesktopAdService.h"
#include "platform/device/DesktopShareService.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/ui/DeviceOverlay.h"
#include "platform/ui/UiScale.h"

namespace zr {
namespace {

// Member order matters: the services take the log and time, and the overlay takes the services,
// time and display, so each must be declared after what it is built from.
class DeviceOverlayTest : public ::testing::Test {
 protected:
  Log log;
  Time time;
  Display display{540, 960};
  DesktopAdService ads{log, time};
  DesktopShareService share{log, time};
  DeviceOverlay overlay{ads, share.notes(), time, display};
  SoftwareRenderer backend{540, 960};
  Input input;

  // Draws nothing but the overlay onto a cleared black frame, so a pixel that differs between two
  // calls was changed by the overlay.
  Color32 drawnAt(int x, int y) {
    backend.beginFrame({0.0f, 0.0f, 0.0f, 1.0f});
    overlay.draw(backend);
    backend.endFrame();
    return backend.readFrame().pixel(x, y);
  }
  // Press and release at one point share a single input frame, so one call is a complete tap.
  void tap(Vec2 at) {
    InputEvent down;
    down.type = InputEvent::Type::TouchDown;
    down.position = at;
    InputEvent up = down;
    up.type = InputEvent::Type::TouchUp;
    const InputEvent events[] = {down, up};
    input.beginFrame(events);
    overlay.handlePointer(input);
  }
};

TEST_F(DeviceOverlayTest, InterstitialCoversTheScreenAndClosesOnlyAfterTwoSeconds) {
  const Color32 nothing = drawnAt(10, 10);
  ads.initialize("test", true);
  ads.show("gameOver");
  EXPECT_NE(drawnAt(10, 10), nothing) << "the interstitial shades the whole screen";

  // Comes to (484, 904). Since y grows upwards, that is near the top right corner.
  const Vec2 closeControl{540.0f - 24.0f - 32.0f, 960.0f - 24.0f - 32.0f};
  // The ad went up before the clock was moved, so 1.5 falls short of the two seconds and 2.5 is
  // past them: the same point is refused first and accepted later.
  time.time = 1.5f;
  tap(closeControl);
  EXPECT_TRUE(ads.isShowing()) << "no close control yet";

  time.time = 2.5f;
  tap({10.0f, 10.0f});
  EXPECT_TRUE(ads.isShowing()) << "a tap beside the control does not close it";
  // Opened just before the closing tap, so earlier log lines cannot add to the count.
  LogCapture capture{log};
  tap(closeControl);
  EXPECT_FALSE(ads.isShowing());
  EXPECT_EQ(capture.count("Ad \"gameOver\" closed"), 1);
  EXPECT_EQ(drawnAt(10, 10), nothing);
}

TEST_F(DeviceOverlayTest, ShareNoteShowsBrieflyNearTheBottom) {
  // The clipboard lives in SDL's video subsystem (the dummy driver in tests).
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const Color32 nothing = drawnAt(270, 90);
  share.shareText("code ABC123");
  EXPECT_NE(drawnAt(270, 90), nothing);
  time.time = 5.0f;
  EXPECT_EQ(drawnAt(270, 90), nothing);
  // SDL counts the starts of a subsystem, so this balances the one above.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

struct OverlayScreen {
  int width;
  int height;
};

class InterstitialOnScreens : public ::testing::TestWithParam<OverlayScreen> {};

// Every row of the ad's text (ink or accent) starts and ends on its card, and the card and its
// close control lie in the UI's view: on small, full HD and landscape screens alike.
TEST_P(InterstitialOnScreens, TheTextStaysOnItsCardInsideTheView) {
  // The other fixture is fixed at 540 x 960, so the same objects are built here at the parameter's
  // size.
  const OverlayScreen s = GetParam();
  Log log;
  Time time;
  Display display{s.width, s.height};
  DesktopAdService ads{log, time};
  DesktopShareService share{log, time};
  DeviceOverlay overlay{ads, share.notes(), time, display};
  SoftwareRenderer backend{s.width, s.height};
  ads.initialize("test", true);
  ads.show("gameOver");
  time.time = 3.0f;
  backend.beginFrame({0.0f, 0.0f, 0.0f, 1.0f});
  overlay.draw(backend);
  backend.endFrame();
  const Texture frame = backend.readFrame();

  // Pixels are classed by exact equality, so these values must match the overlay's colours; a
  // blended pixel counts as none of them.
  const Color32 card = Color32::from(Color::fromBytes(44, 62, 110));
  const Color32 ink = Color32::from(Color::fromBytes(240, 244, 255));
  const Color32 accent = Color32::from(Color::fromBytes(255, 196, 64));
  const Rect view = UiScale::forScreen(display.size()).view;
  int inkOnCard = 0;
  int accentOnCard = 0;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const Color32 p = frame.pixel(x, y);
      if (p == card) {
        // The half moves the test to the pixel's centre. The assertion ends the test at the first
        // stray pixel instead of reporting thousands.
        ASSERT_TRUE(view.contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})) << x << ", " << y;
        continue;
      }
      if (p == ink) ++inkOnCard;
      if (p == accent) ++accentOnCard;
    }
  // Rows without text are skipped below, so without these minimums an overlay with no text at all
  // would pass.
  EXPECT_GT(inkOnCard, 100);
  EXPECT_GT(accentOnCard, 100);
  for (int y = 0; y < s.height; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < s.width; ++x) {
      const Color32 p = frame.pixel(x, y);
      if (p == ink || p == accent) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    EXPECT_EQ(frame.pixel(first - 1, y), card) << "row " << y;
    EXPECT_EQ(frame.pixel(last + 1, y), card) << "row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, InterstitialOnScreens,
                         ::testing::Values(OverlayScreen{540, 960}, OverlayScreen{360, 640}, OverlayScreen{1080, 1920},
                                           OverlayScreen{1280, 720}));

}  // namespace
}  // namespace zr

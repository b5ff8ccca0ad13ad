/*
 * Feeds hand-built events to Input one frame at a time and checks what the game can read
 * afterwards. Each beginFrame call takes the events of one frame. Fingers and keys that stay down
 * carry over to the next call, while presses, typed text and wheel movement start afresh.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace zr {
namespace {

// The default finger 0 makes successive events belong to one finger, so a down, a move and an up
// form a single touch.
InputEvent touch(InputEvent::Type type, float x, float y, int finger = 0) {
  InputEvent e;
  e.type = type;
  e.position = {x, y};
  e.fingerId = finger;
  return e;
}

TEST(InputTest, TouchPhasesAcrossFrames) {
  Input input;
  const InputEvent down = touch(InputEvent::Type::TouchDown, 10, 20);
  input.beginFrame({&down, 1});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);

  // A frame without events does not drop the finger; it stays listed as Stationary.
  input.beginFrame({});
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);

  const InputEvent move = touch(InputEvent::Type::TouchMove, 15, 20);
  input.beginFrame({&move, 1});
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  // The delta is taken from the position in the frame before: 15 - 10 = 5.
  EXPECT_EQ(input.touch(0).deltaPosition, (Vec2{5, 0}));

  const InputEvent up = touch(InputEvent::Type::TouchUp, 15, 20);
  input.beginFrame({&up, 1});
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  // A lifted touch stays listed as Ended for one frame, so the game can react to it, and goes at
  // the next beginFrame.
  input.beginFrame({});
  EXPECT_EQ(input.touchCount(), 0);
}

// A full-screen ad withholds each frame's input from the game, yet must see a tap on its own
// close control: the finger goes down in one frame and is lifted in the next.
TEST(InputTest, AWithheldFingerIsFollowedUntilLiftedAndStaysHiddenFromTheGame) {
  Input input;
  const InputEvent down = touch(InputEvent::Type::TouchDown, 480, 900);
  input.beginFrame({&down, 1});
  // Called after beginFrame has taken in the events: it empties the game's view of the touches,
  // while everyTouch still reports them.
  input.withhold();
  EXPECT_EQ(input.touchCount(), 0);
  ASSERT_EQ(input.everyTouch().size(), 1u);

  // withhold is not called again here; the finger stays hidden because it was withheld when it
  // went down.
  input.beginFrame({});
  EXPECT_EQ(input.touchCount(), 0) << "still down, still withheld";

  const InputEvent up = touch(InputEvent::Type::TouchUp, 480, 900);
  input.beginFrame({&up, 1});
  ASSERT_EQ(input.everyTouch().size(), 1u);
  EXPECT_EQ(input.everyTouch()[0].phase, TouchPhase::Ended) << "the lifting is seen";
  EXPECT_EQ(input.touchCount(), 0) << "but not by the game";

  // The same finger touching anew is the game's again.
  input.beginFrame({&down, 1});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
}

TEST(InputTest, TapWithinOneFrameIsStillSeenOnce) {
  Input input;
  // Both events fall in one frame, so the touch is first seen as Ended. Code that waits only for
  // Began would miss such a tap.
  const InputEvent events[] = {touch(InputEvent::Type::TouchDown, 1, 1), touch(InputEvent::Type::TouchUp, 1, 1)};
  input.beginFrame(events);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
}

TEST(InputTest, KeysHeldAndPressedAndTextFiltered) {
  Input input;
  InputEvent down;
  down.type = InputEvent::Type::KeyDown;
  down.key = Key::Space;
  InputEvent text;
  text.type = InputEvent::Type::Text;
  // The literal is split because a hex escape takes in every hex digit that follows, and c is one.
  // The tab and the 0x7f character are filtered out, leaving "abc".
  text.text =
      "a\tb\x7f"
      "c";
  const InputEvent events[] = {down, text};
  input.beginFrame(events);
  EXPECT_TRUE(input.isKeyHeld(Key::Space));
  EXPECT_TRUE(input.wasKeyPressed(Key::Space));
  EXPECT_EQ(input.textTyped(), "abc");
  // A second KeyDown with no KeyUp between them is a repeat: the key is still held, but
  // wasKeyPressed stays false.
  input.beginFrame({&down, 1});  // key repeat
  EXPECT_TRUE(input.isKeyHeld(Key::Space));
  EXPECT_FALSE(input.wasKeyPressed(Key::Space));
  EXPECT_EQ(input.textTyped(), "");
}

TEST(InputTest, PressesAreCountedWithRepeatsAndTheWheelSumsItsNotches) {
  Input input;
  InputEvent down;
  down.type = InputEvent::Type::KeyDown;
  down.key = Key::Backspace;
  InputEvent up = down;
  up.type = InputEvent::Type::KeyUp;
  InputEvent wheel;
  wheel.type = InputEvent::Type::Wheel;
  wheel.wheelLines = -1.0f;
  wheel.position = {30, 40};
  InputEvent lastWheel = wheel;
  lastWheel.wheelLines = 0.5f;
  lastWheel.position = {50, 60};
  // Down, up, down makes two presses and the next down is a repeat, so keyPressCount gives 3. The
  // wheel adds up to -1.0 + 0.5 = -0.5, and its position is that of the last wheel event.
  const InputEvent events[] = {down, up, down, down, wheel, lastWheel};
  input.beginFrame(events);
  EXPECT_EQ(input.keyPressCount(Key::Backspace), 3) << "two presses and a repeat";
  EXPECT_TRUE(input.wasKeyPressed(Key::Backspace));
  EXPECT_EQ(input.keyPressCount(Key::Delete), 0);
  EXPECT_FLOAT_EQ(input.wheelLines(), -0.5f);
  EXPECT_EQ(input.wheelPosition(), (Vec2{50, 60}));
  input.beginFrame({});
  EXPECT_EQ(input.keyPressCount(Key::Backspace), 0);
  EXPECT_FLOAT_EQ(input.wheelLines(), 0.0f);
}

}  // namespace
}  // namespace zr

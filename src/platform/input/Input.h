#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace zr {

enum class Key { Space, Up, Down, Left, Right, M, P, Backspace, Delete, Return, Escape, Home, End, Tab, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions are screen pixels, origin bottom-left, y up.
struct Touch {
  int fingerId = 0;
  Vec2 position{};
  Vec2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
  /// Where the finger went down.
  Vec2 startPosition{};
  /// The finger went down during this frame; also true for a touch whose phase already reads
  /// Ended or Canceled because it went up within the same frame.
  bool beganThisFrame = false;
};

/// A raw input event from the platform or an input script.
struct InputEvent {
  /// Suspend: the app lost the focus, was minimised or is going to the background.
  enum class Type { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, TouchCancel, Text, Wheel, Suspend, Hover };
  Type type = Type::KeyDown;
  Key key = Key::Space;
  int fingerId = 0;
  /// Touches: where the finger is; Wheel: where the pointer is; Hover: where the mouse moved to
  /// with no button down (the desktop only).
  Vec2 position{};
  std::string text;
  /// Wheel: notches turned, positive away from the user (towards the content's top).
  float wheelLines = 0.0f;
};

/// The input snapshot of one frame: keys held, touches with phases, text typed.
/// A touch that began and ended within one frame is still seen once, as Ended, with
/// beganThisFrame set.
class Input {
 public:
  Input();

  /// Builds this frame's snapshot from the events that arrived since the previous frame.
  void beginFrame(std::span<const InputEvent> events);
  /// Takes this frame's input away from everything that reads it later: no key is held or was
  /// pressed, no text was typed and every touch is gone. A finger that stays down is not seen
  /// again until it is lifted and touches anew; a held key not until it is pressed again.
  /// everyTouch() still follows withheld fingers, so the lifting of one is seen there.
  void withhold();

  bool isKeyHeld(Key key) const { return held[index(key)]; }
  /// Pressed during this frame.
  bool wasKeyPressed(Key key) const { return pressed[index(key)]; }
  /// How often the key went down during this frame, its auto-repeats while held included.
  int keyPressCount(Key key) const { return pressCounts[index(key)]; }
  /// Wheel notches turned during this frame, positive away from the user.
  float wheelLines() const { return wheel; }
  /// Where the pointer was at the latest wheel turn of this frame.
  Vec2 wheelPosition() const { return wheelAt; }
  /// Where the mouse pointer rests with no button down, once it has moved over the window; none
  /// while a button is down or on touch screens.
  std::optional<Vec2> hoverPosition() const { return hoverAt; }
  int touchCount() const { return static_cast<int>(touchList.size()); }
  const Touch& touch(int i) const { return touchList[static_cast<std::size_t>(i)]; }
  const std::vector<Touch>& touches() const { return touchList; }
  /// Every finger on the screen, withheld ones included: for what withholds the input (a
  /// full-screen ad) and must still see a tap on its own controls.
  const std::vector<Touch>& everyTouch() const { return tracked; }
  /// The app lost the focus, was minimised or went to the background during this frame. Not
  /// player input, so withhold() leaves it.
  bool suspended() const { return suspendedThisFrame; }
  /// Text typed during this frame (printable characters only).
  const std::string& textTyped() const { return typed; }

 private:
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  Touch* findTouch(int fingerId);

  std::array<bool, static_cast<std::size_t>(Key::Count)> held{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> pressed{};
  std::array<int, static_cast<std::size_t>(Key::Count)> pressCounts{};
  float wheel = 0.0f;
  Vec2 wheelAt{};
  std::optional<Vec2> hoverAt;
  bool suspendedThisFrame = false;
  std::vector<Touch> tracked;        // every finger down, withheld ones included
  std::vector<int> withheldFingers;  // fingers hidden from touchList until they are lifted
  std::vector<Touch> touchList;      // the fingers the game sees
  std::string typed;
};

}  // namespace zr

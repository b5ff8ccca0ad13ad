/*
 * Turns raw events into one frame's snapshot. beginFrame() first ages the state of the previous
 * frame, then applies the events in order, and last copies the fingers that are not withheld from
 * tracked to touchList. Held keys and tracked touches carry over between frames, while presses,
 * wheel and text start afresh.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace zr {

Input::Input() {
  tracked.reserve(10);
  withheldFingers.reserve(10);
  touchList.reserve(10);
  typed.reserve(64);
}

// Skips touches that have ended, so a finger that goes up and down again within one frame gets a
// second entry instead of reviving the first.
Touch* Input::findTouch(int fingerId) {
  for (auto& t : tracked)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

void Input::beginFrame(std::span<const InputEvent> events) {
  // Touches that ended last frame are gone; the rest are stationary until an event moves them.
  std::erase_if(tracked, [this](const Touch& t) {
    const bool gone = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // Forgotten only in the frame after the lift, so the lift itself stays hidden: a withheld
    // finger lifted in frame 8 leaves both lists in frame 9.
    if (gone) std::erase(withheldFingers, t.fingerId);
    return gone;
  });
  for (auto& t : tracked) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    t.beganThisFrame = false;
  }
  pressed.fill(false);
  pressCounts.fill(0);
  wheel = 0.0f;
  suspendedThisFrame = false;
  typed.clear();

  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::KeyDown:
        // An auto-repeat arrives while the key is held, so it raises only the count.
        if (!held[index(e.key)]) pressed[index(e.key)] = true;
        held[index(e.key)] = true;
        ++pressCounts[index(e.key)];
        break;
      case InputEvent::Type::KeyUp:
        held[index(e.key)] = false;
        break;
      case InputEvent::Type::TouchDown:
        hoverAt.reset();  // a pressed pointer is a touch, not a hover
        if (Touch* t = findTouch(e.fingerId)) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
        } else {
          tracked.push_back({e.fingerId, e.position, {}, TouchPhase::Began, e.position, true});
        }
        break;
      case InputEvent::Type::TouchMove:
        if (Touch* t = findTouch(e.fingerId)) {
          // Adds up over the frame: moves from x 10 to 14 to 20 give a delta of 10.
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          // Began outlasts a move in the same frame, or the game would miss the start of the
          // touch.
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
      case InputEvent::Type::TouchUp:
      case InputEvent::Type::TouchCancel:
        if (Touch* t = findTouch(e.fingerId)) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          t->phase = e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        break;
      case InputEvent::Type::Text:
        // Drops control bytes but keeps those from 0x80 up, so UTF-8 text stays whole.
        for (char ch : e.text)
          if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) typed.push_back(ch);
        break;
      case InputEvent::Type::Wheel:
        wheel += e.wheelLines;
        wheelAt = e.position;
        break;
      case InputEvent::Type::Suspend:
        suspendedThisFrame = true;
        break;
      case InputEvent::Type::Hover:
        hoverAt = e.position;
        break;
    }
  }
  // The game sees every finger except those withheld since they went down.
  touchList.clear();
  for (const Touch& t : tracked)
    if (std::find(withheldFingers.begin(), withheldFingers.end(), t.fingerId) == withheldFingers.end())
      touchList.push_back(t);
}

void Input::withhold() {
  held.fill(false);
  pressed.fill(false);
  typed.clear();
  // touchList holds no finger withheld earlier, so those ids are not added again.
  for (const Touch& t : touchList) withheldFingers.push_back(t.fingerId);
  touchList.clear();
  hoverAt.reset();
}

}  // namespace zr

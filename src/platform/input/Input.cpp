#include "platform/input/Input.h"

#include <algorithm>

namespace zr {

Input::Input() {
  touchList.reserve(10);
  typed.reserve(64);
}

Touch* Input::findTouch(int fingerId) {
  for (auto& t : touchList)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

void Input::beginFrame(std::span<const InputEvent> events) {
  // Touches that ended last frame are gone; the rest are stationary until an event moves them.
  std::erase_if(touchList,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touchList) {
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
          touchList.push_back({e.fingerId, e.position, {}, TouchPhase::Began, e.position, true});
        }
        break;
      case InputEvent::Type::TouchMove:
        if (Touch* t = findTouch(e.fingerId)) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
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
}

void Input::withhold() {
  held.fill(false);
  pressed.fill(false);
  typed.clear();
  touchList.clear();
  hoverAt.reset();
}

}  // namespace zr

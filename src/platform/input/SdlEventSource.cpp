#include "platform/input/SdlEventSource.h"

#include <SDL.h>

#include <optional>

#include "platform/engine/Display.h"

namespace zr {

namespace {

std::optional<Key> mapKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_m:
      return Key::M;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_TAB:
      return Key::Tab;
    default:
      return std::nullopt;
  }
}

}  // namespace

void SdlEventSource::collect(long long, std::vector<InputEvent>& out) {
  SDL_Event ev;
  const float height = static_cast<float>(display.height());
  // Mouse finger ids stay clear of real touch ids.
  constexpr int mouseFinger = -1;
  while (SDL_PollEvent(&ev)) {
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) display.resize(ev.window.data1, ev.window.data2);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (auto key = mapKey(ev.key.keysym.sym)) {
          e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
          e.key = *key;
          out.push_back(e);
        }
        break;
      case SDL_TEXTINPUT:
        e.type = InputEvent::Type::Text;
        e.text = ev.text.text;
        out.push_back(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID) break;
        mouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
        e.type = mouseDown ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp;
        e.fingerId = mouseFinger;
        e.position = {static_cast<float>(ev.button.x), height - static_cast<float>(ev.button.y)};
        out.push_back(e);
        break;
      case SDL_MOUSEMOTION:
        if (!mouseDown || ev.motion.which == SDL_TOUCH_MOUSEID) break;
        e.type = InputEvent::Type::TouchMove;
        e.fingerId = mouseFinger;
        e.position = {static_cast<float>(ev.motion.x), height - static_cast<float>(ev.motion.y)};
        out.push_back(e);
        break;
      case SDL_MOUSEWHEEL: {
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        e.type = InputEvent::Type::Wheel;
        e.position = {static_cast<float>(x), height - static_cast<float>(y)};
        e.wheelLines = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.preciseY : ev.wheel.preciseY;
        out.push_back(e);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        e.type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                 : ev.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                           : InputEvent::Type::TouchMove;
        e.fingerId = static_cast<int>(ev.tfinger.fingerId & 0x7fffffff);
        // Finger coordinates are normalised to the window.
        e.position = {ev.tfinger.x * static_cast<float>(display.width()), height * (1.0f - ev.tfinger.y)};
        out.push_back(e);
        break;
      default:
        break;
    }
  }
}

}  // namespace zr

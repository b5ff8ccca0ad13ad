/*
 * Drains SDL's event queue on each collect call and appends what the game can use to out, in queue
 * order. Key codes go through mapKey, and mouse button and motion positions through toPixels,
 * which also turns Y to count from the bottom. Window size changes go to the Display rather than
 * to out, and a quit request only sets a flag. The mouse button state lives in the object between
 * calls, because a press and the motion after it may arrive in different frames.
 */
#include "platform/input/SdlEventSource.h"

#include <SDL.h>

#include <optional>

#include "platform/render/Display.h"

namespace zr {

namespace {

// Keys without a counterpart give nullopt, and collect then drops both their press and their
// release. Return and the keypad's Enter share one result, so the game can't tell them apart.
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
    case SDLK_p:
      return Key::P;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the Android back key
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

// Mouse positions come in window units; the game draws, lays out and hit-tests in the
// renderer's pixels, which are more on a high-DPI screen.
Vec2 toPixels(Uint32 windowId, int x, int y, const Display& display) {
  int windowWidth = 0;
  int windowHeight = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  // The factor stays 1 when the window is gone or has no size, which avoids dividing by zero. A
  // display 1600 pixels wide on a window of 800 units gives 2, so x = 100 becomes 200.
  const float scaleX = windowWidth > 0 ? static_cast<float>(display.width()) / static_cast<float>(windowWidth) : 1.0f;
  const float scaleY =
      windowHeight > 0 ? static_cast<float>(display.height()) / static_cast<float>(windowHeight) : 1.0f;
  // Y is scaled before it is flipped, because the display's height is already in pixels: with
  // height 1200 and factor 2, y = 100 becomes 1200 - 200 = 1000.
  return {static_cast<float>(x) * scaleX, static_cast<float>(display.height()) - static_cast<float>(y) * scaleY};
}

// The renderer's size in pixels for a window, or its size in window units without a renderer.
void resizeToPixels(Uint32 windowId, int width, int height, Display& display) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
  if (renderer != nullptr) SDL_GetRendererOutputSize(renderer, &width, &height);
  display.resize(width, height);
}

}  // namespace

// The frame number is ignored: live input belongs to whichever frame polls it.
void SdlEventSource::collect(long long, std::vector<InputEvent>& out) {
  SDL_Event ev;
  const float height = static_cast<float>(display.height());
  // Mouse finger ids stay clear of real touch ids.
  constexpr int mouseFinger = -1;
  while (SDL_PollEvent(&ev)) {
    // A new event for each turn of the loop, so fields set for one kind can't leak into the next.
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          resizeToPixels(ev.window.windowID, ev.window.data1, ev.window.data2, display);
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          e.type = InputEvent::Type::Suspend;
          out.push_back(e);
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        e.type = InputEvent::Type::Suspend;
        out.push_back(e);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // SDL repeats SDL_KEYDOWN while a key is held, and each repeat becomes another KeyDown.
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
        // SDL also makes mouse events out of touches and marks them SDL_TOUCH_MOUSEID. The finger
        // cases below report those touches, so passing both on would count them twice.
        if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID) break;
        mouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
        e.type = mouseDown ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp;
        e.fingerId = mouseFinger;
        e.position = toPixels(ev.button.windowID, ev.button.x, ev.button.y, display);
        out.push_back(e);
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        // Without a button down the mouse only hovers.
        e.type = mouseDown ? InputEvent::Type::TouchMove : InputEvent::Type::Hover;
        e.fingerId = mouseFinger;
        e.position = toPixels(ev.motion.windowID, ev.motion.x, ev.motion.y, display);
        out.push_back(e);
        break;
      case SDL_MOUSEWHEEL: {
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        e.type = InputEvent::Type::Wheel;
        e.position = {static_cast<float>(x), height - static_cast<float>(y)};
        // A flipped wheel reports the opposite sign, so negating it gives one convention for both
        // settings: -1.5 when flipped becomes 1.5.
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
        // SDL's finger ids have 64 bits. Keeping the low 31 gives an int that is never negative
        // and so never equals mouseFinger.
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

#pragma once

#include "platform/core/Math.h"

namespace zr {

enum class ScreenOrientation { Portrait, Landscape };

/// The screen the game draws on: its size in pixels and the start-up settings the game asks for.
class Display {
 public:
  explicit Display(int width = 540, int height = 960) : w(width), h(height) {}

  int width() const { return w; }
  int height() const { return h; }
  Vec2 size() const { return {static_cast<float>(w), static_cast<float>(h)}; }
  void resize(int width, int height) {
    w = width;
    h = height;
  }

  int targetFrameRate() const { return frameRate; }
  void setTargetFrameRate(int fps) { frameRate = fps; }
  ScreenOrientation orientation() const { return screenOrientation; }
  void setOrientation(ScreenOrientation o) { screenOrientation = o; }

 private:
  int w;
  int h;
  int frameRate = 60;
  ScreenOrientation screenOrientation = ScreenOrientation::Portrait;
};

}  // namespace zr

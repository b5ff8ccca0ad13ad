#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace zr {

class Button;
class Text;

/// The pause screen over a run: a dimmed screen that takes every touch, reading "PAUSED - tap to
/// go on", or the count before the run goes on. Hidden until shown.
class PausePanel final : public Component {
 public:
  PausePanel(Text& message, Button& tapArea) : message(message), tapArea(tapArea) {}

  /// Shows the paused screen; a tap on it calls onTap.
  void showPaused(std::function<void()> onTap);
  /// Shows the count (3, 2, 1); taps do nothing.
  void showCountdown(int count);
  void hide();

 protected:
  void onCreate() override;

 private:
  Text& message;
  Button& tapArea;
};

}  // namespace zr

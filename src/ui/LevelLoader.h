#pragma once

#include "platform/scene/Component.h"

namespace zr {

class RectTransform;

/// The boot loader: loads the main screen in the background while the mask over the loading
/// picture follows the progress.
class LevelLoader final : public Component {
 public:
  explicit LevelLoader(RectTransform& maskLoader) : maskLoader(maskLoader) {}

  /// The mask's height as measured when loading began.
  float measuredHeight() const { return fullHeight; }

 protected:
  void onStart() override;

 private:
  Routine start();
  Routine loadAsynchronously(int sceneIndex);

  RectTransform& maskLoader;
  float fullHeight = 0.0f;
};

}  // namespace zr

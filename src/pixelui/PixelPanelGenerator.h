#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/ui/PixelPanelOptions.h"

namespace zr {

class Image;
class RectTransform;

/// Turns a UI element into a pixel panel: measures its layout rectangle and shows a panel
/// texture of exactly that size in its image. Draws itself with its own colours when it starts
/// (unless renderOnStart is off) and again on each updateColorsAsync; never per frame. Until its
/// first texture exists the image stays clear, so no blank panel shows.
class PixelPanelGenerator : public Component {
 public:
  Color primaryColor{0.0f, 0.0f, 0.0f, 0.0f};
  Color secondaryColor{0.0f, 0.0f, 0.0f, 0.0f};
  Color borderColor{0.0f, 0.0f, 0.0f, 0.0f};
  float borderRatio = 0.01f;
  bool renderOnStart = true;
  Image* image = nullptr;
  RectTransform* rectTransform = nullptr;
  int objectWidth = 0;
  int objectHeight = 0;

  /// Redraws the panel with these colours and this frame ratio once the layout has settled
  /// (two frame ends from now); the component's own colours and borderRatio stay as they are.
  void updateColorsAsync(const PixelPanelOptions& options, float borderRatio);
  /// The colours of the latest drawing asked for: its own until a recolouring.
  PixelPanelOptions colours() const {
    return requested.value_or(PixelPanelOptions{primaryColor, secondaryColor, borderColor});
  }

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void hideUntilDrawn();
  Routine renderOnStartRoutine();
  Routine updateColors(PixelPanelOptions options, float borderRatio);
  void measure();
  void renderImage(const PixelPanelOptions& options, float borderRatio);

  std::optional<PixelPanelOptions> requested;
};

}  // namespace zr

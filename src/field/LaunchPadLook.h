#pragma once

#include "platform/scene/Component.h"

namespace zr {

class ChapterTemplate;
class DataController;
class SpriteRenderer;

/// Dresses the launch pad in the current chapter's colours: a pixel-art platform (a light top
/// plate in the chapter's frame colour, a body in its fill with hazard stripes in its shade,
/// landing lamps) drawn again whenever another chapter becomes current.
class LaunchPadLook final : public Component {
 public:
  /// The pad's picture is 24 × 8 pixels: three world units by one at 8 pixels a unit.
  static constexpr int width = 24;
  static constexpr int height = 8;

  /// pad draws the pad; dataController tells the current chapter. Both live on the same screen.
  LaunchPadLook(SpriteRenderer& pad, const DataController& dataController) : pad(pad), dataController(dataController) {}

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void dress(const ChapterTemplate& chapter);

  SpriteRenderer& pad;
  const DataController& dataController;
  const ChapterTemplate* dressedFor = nullptr;
};

}  // namespace zr

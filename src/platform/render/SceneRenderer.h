#pragma once

#include <vector>

#include "platform/ui/UiLayerOrder.h"

namespace zr {

class Scene;
class RenderBackend;
class SpriteRenderer;
class UiLayer;

/// Draws a scene: the world through its camera (sprites by sorting order), then its UI layers.
/// Reuses its sorting buffers, so steady-state frames do not allocate.
class SceneRenderer {
 public:
  /// Clears to the first live camera's background (black without one), draws the active sprites
  /// through that camera, then every UI layer by sorting order, then the overlay that stays over
  /// every screen (if any), and finishes the frame.
  void render(Scene& scene, RenderBackend& backend, UiLayer* overlay = nullptr);

 private:
  struct DrawItem {
    int order = 0;
    int sequence = 0;  // registry position: keeps equal orders in creation order
    SpriteRenderer* renderer = nullptr;
  };
  std::vector<DrawItem> sprites;
  UiLayerOrder layerOrder;
};

}  // namespace zr

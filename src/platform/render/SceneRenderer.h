#pragma once

namespace zr {

class Scene;
class RenderBackend;

/// Draws a scene: the world through its camera (sprites by sorting order), then its UI layers.
class SceneRenderer {
 public:
  void render(Scene& scene, RenderBackend& backend);
};

}  // namespace zr

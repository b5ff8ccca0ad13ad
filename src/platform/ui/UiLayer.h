#pragma once

namespace zr {

class Input;
class RenderBackend;

/// A screen-space layer drawn over the world (a UI canvas). Registered in its scene's
/// Registry<UiLayer>; the engine hands it the frame's pointer input and draws it after the world.
class UiLayer {
 public:
  virtual ~UiLayer() = default;
  /// Layers with a higher order are drawn later (on top) and see pointer input first.
  virtual int sortingOrder() const = 0;
  /// Turns this frame's touches into clicks, drags and focus changes. Touches are not consumed:
  /// game input still sees them.
  virtual void handlePointer(const Input& input) = 0;
  virtual void draw(RenderBackend& backend) = 0;
};

}  // namespace zr

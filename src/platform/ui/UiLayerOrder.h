#pragma once

#include <vector>

namespace zr {

class Scene;
class UiLayer;

/// The one order of a scene's UI layers: by sorting order, creation order among equals. The
/// renderer draws them in it; pointer input walks it backwards, so the layer on top takes a touch.
/// Reuses its buffer, so steady-state frames do not allocate.
class UiLayerOrder {
 public:
  /// The scene's layers from the bottom (drawn first) to the top.
  const std::vector<UiLayer*>& drawingOrder(Scene& scene);

 private:
  struct Item {
    int order = 0;
    int sequence = 0;  // registry position: keeps equal orders in creation order
    UiLayer* layer = nullptr;
  };
  std::vector<Item> items;
  std::vector<UiLayer*> layers;
};

}  // namespace zr

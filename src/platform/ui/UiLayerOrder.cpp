/*
 * Rebuilds the bottom-to-top list on each call: registry entries become scratch items, are sorted,
 * and are copied out as bare pointers. The returned reference is to a member, so the next call
 * overwrites its contents.
 */
#include "platform/ui/UiLayerOrder.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/ui/UiLayer.h"

namespace zr {

const std::vector<UiLayer*>& UiLayerOrder::drawingOrder(Scene& scene) {
  items.clear();
  int sequence = 0;
  for (UiLayer* layer : scene.registry<UiLayer>().items()) items.push_back({layer->sortingOrder(), sequence++, layer});
  // Sorting by (order, sequence) with std::sort is stable without std::stable_sort's buffer.
  std::sort(items.begin(), items.end(), [](const Item& l, const Item& r) {
    return l.order != r.order ? l.order < r.order : l.sequence < r.sequence;
  });
  layers.clear();
  for (const Item& item : items) layers.push_back(item.layer);
  return layers;
}

}  // namespace zr

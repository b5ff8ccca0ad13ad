/*
 * Turns a scene into one finished frame on the backend it is given. Active sprites are gathered,
 * sorted and drawn through the first live camera; without one the world is skipped. UI layers
 * follow, then the overlay, whether or not a camera is live. The sprite list is refilled for each
 * drawn world and keeps its storage between frames.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiLayer.h"

namespace zr {

namespace {

// Sorting by (order, sequence) with std::sort is stable without std::stable_sort's buffer.
template <class Item>
void sortItems(std::vector<Item>& items) {
  // Sequence numbers are unique, so no two items tie: (5, 0), (0, 1), (5, 2) draw as (0, 1), (5,
  // 0), (5, 2).
  std::sort(items.begin(), items.end(), [](const Item& l, const Item& r) {
    return l.order != r.order ? l.order < r.order : l.sequence < r.sequence;
  });
}

const Camera* liveCamera(Scene& scene) {
  for (const Camera* camera : scene.registry<Camera>().items())
    if (camera->isActiveAndEnabled()) return camera;
  return nullptr;
}

}  // namespace

void SceneRenderer::render(Scene& scene, RenderBackend& backend, UiLayer* overlay) {
  const Camera* camera = liveCamera(scene);
  backend.beginFrame(camera ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f});

  if (camera) {
    sprites.clear();
    int sequence = 0;
    for (SpriteRenderer* r : scene.registry<SpriteRenderer>().items()) {
      if (r->sprite && r->isActiveAndEnabled()) sprites.push_back({r->sortingOrder, sequence, r});
      ++sequence;
    }
    sortItems(sprites);
    const Vec2 screen{static_cast<float>(backend.width()), static_cast<float>(backend.height())};
    const Affine2 view = camera->worldToScreenMatrix(screen);
    // Nothing of the world shows beside the play field: the side bars of a wide screen stay black.
    const Rect field = camera->fieldViewport(screen);
    const bool letterboxed = field.width < screen.x;
    if (letterboxed) backend.setClip(field);
    for (const DrawItem& item : sprites)
      backend.drawSprite(*item.renderer->sprite, view * item.renderer->worldQuad(), item.renderer->color);
    if (letterboxed) {
      // The clip has to go first, because the bars lie outside the field. On a screen 1000 wide
      // with a field 600 wide at x 200, they cover 0 to 200 and 800 to 1000.
      backend.clearClip();
      const Color bars{0.0f, 0.0f, 0.0f, 1.0f};
      backend.fillRect({0.0f, 0.0f, field.x, screen.y}, bars);
      backend.fillRect({field.x + field.width, 0.0f, screen.x - field.x - field.width, screen.y}, bars);
    }
  }

  for (UiLayer* layer : layerOrder.drawingOrder(scene)) {
    // A layer may leave its own clip set, which would cut off the next one.
    backend.clearClip();
    layer->draw(backend);
  }
  backend.clearClip();
  if (overlay) overlay->draw(backend);
  backend.endFrame();
}

}  // namespace zr

#include "platform/render/SceneRenderer.h"

#include "platform/render/RenderBackend.h"
#include "platform/scene/Scene.h"

namespace zr {

void SceneRenderer::render(Scene&, RenderBackend& backend) {
  backend.beginFrame({0.0f, 0.0f, 0.0f, 1.0f});
  backend.endFrame();
}

}  // namespace zr

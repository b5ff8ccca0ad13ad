#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/audio/MusicPlayer.h"
#include "platform/core/Services.h"
#include "platform/device/AdService.h"
#include "platform/engine/ScreenManager.h"
#include "platform/http/HttpClient.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiLayer.h"

namespace zr {

Engine::Engine(Services& services, Time& time, FrameClock& clock, EventSource& events)
    : services(services), time(time), clock(clock), events(events) {
  frameEvents.reserve(64);
}

void Engine::setRenderer(SceneRenderer* renderer, RenderBackend* renderBackend) {
  sceneRenderer = renderer;
  backend = renderBackend;
}

void Engine::runFrame() {
  // The clock: game time at the start of this frame, and its (clamped) duration. A paused
  // world's frames take no game time.
  const double realFrameTime = std::min(clock.nextFrameDuration(), maxFrameTime);
  const Scene* current = services.screens.current();
  const double frameTime = current && current->worldPaused() ? 0.0 : realFrameTime;
  if (time.frameCount > 0) clockSeconds += lastFrameTime;
  lastFrameTime = frameTime;
  time.time = static_cast<float>(clockSeconds);
  time.deltaTime = static_cast<float>(frameTime);
  time.unscaledDeltaTime = static_cast<float>(realFrameTime);
  time.frameDuration = frameTime;
  ++time.frameCount;

  // The music's fades run in real time, across screens.
  services.music.update(time.unscaledDeltaTime);

  // Web completions arrive between frames, on this thread.
  services.http.poll();

  // 1. Input snapshot, then UI pointer events.
  frameEvents.clear();
  events.collect(time.frameCount, frameEvents);
  services.input.beginFrame(frameEvents);
  Scene* scene = services.screens.current();
  // An ad on screen takes the whole frame's input, the touch that closes it included: the game
  // beneath waits until it has gone.
  const bool adShowing = services.ads.isShowing();
  if (overlay) overlay->handlePointer(services.input);
  if (adShowing) services.input.withhold();
  if (scene) {
    // Top layers first: the drawing order, walked backwards.
    const std::vector<UiLayer*>& layers = layerOrder.drawingOrder(*scene);
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) (*layer)->handlePointer(services.input);
  }

  // 2. Whole fixed steps of accumulated time, at most five; a stall drops the rest.
  if (scene && scene->takeFixedStepRestart()) accumulator = 0.0;
  accumulator += frameTime;
  const double step = time.fixedDeltaTime;
  // Frame and step lengths differ in their last bits (double against float); a small tolerance
  // keeps a 1/60 s frame at exactly one 1/60 s step.
  const double tolerance = step * 1e-4;
  fixedStepsLastFrame = 0;
  while (scene && accumulator + tolerance >= step && fixedStepsLastFrame < maxFixedStepsPerFrame) {
    scene->fixedStep();
    accumulator -= step;
    ++fixedStepsLastFrame;
  }
  if (accumulator + tolerance >= step) accumulator = 0.0;

  // 3. Per-frame callbacks and routines.
  if (scene) scene->update();

  // 4. World, then UI.
  if (scene && sceneRenderer && backend) {
    sceneRenderer->render(*scene, *backend, overlay);
    if (afterRender) afterRender(time.frameCount);
  }

  // 5. End-of-frame routines; 6. deferred destruction and screen switches.
  if (scene) {
    scene->endOfFrame();
    scene->flushDestroyed();
  }
  services.screens.endFrame();
}

}  // namespace zr

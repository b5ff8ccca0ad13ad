#pragma once

#include <functional>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/EventSource.h"
#include "platform/input/Input.h"
#include "platform/ui/UiLayerOrder.h"

namespace zr {

struct Services;
class RenderBackend;
class SceneRenderer;
class UiLayer;

/// Runs frames in the engine's fixed order:
/// input, fixed steps (callbacks, physics, contact events), per-frame callbacks and routines,
/// rendering, end-of-frame routines, deferred destruction and screen switches.
class Engine {
 public:
  static constexpr int maxFixedStepsPerFrame = 5;
  static constexpr double maxFrameTime = 0.1;

  Engine(Services& services, Time& time, FrameClock& clock, EventSource& events);

  /// Draws frames into backend through renderer; without them frames are not drawn.
  void setRenderer(SceneRenderer* renderer, RenderBackend* backend);
  /// A layer over every screen (device notices such as the ad interstitial): it sees pointer
  /// input before the screen's own layers and is drawn last.
  void setOverlay(UiLayer* layer) { overlay = layer; }
  /// Called after each frame is drawn, with the frame number.
  void setAfterRender(std::function<void(long long)> hook) { afterRender = std::move(hook); }

  void runFrame();
  /// Fixed steps run in the last frame.
  int lastFixedSteps() const { return fixedStepsLastFrame; }

 private:
  Services& services;
  Time& time;
  FrameClock& clock;
  EventSource& events;
  SceneRenderer* sceneRenderer = nullptr;
  RenderBackend* backend = nullptr;
  UiLayer* overlay = nullptr;
  std::function<void(long long)> afterRender;
  std::vector<InputEvent> frameEvents;
  UiLayerOrder layerOrder;
  double accumulator = 0.0;
  // The game clock runs in double, so that hours of frames do not drift; components see a float.
  double clockSeconds = 0.0;
  double lastFrameTime = 0.0;
  int fixedStepsLastFrame = 0;
};

}  // namespace zr

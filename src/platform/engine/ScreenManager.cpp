/*
 * Records requests to change screen and carries them out in endFrame, so a scene is not destroyed
 * while its own frame code runs. A direct load is built and switched in one call; an asynchronous
 * one advances a stage per call and reports through the shared handle. Services must be attached
 * before a screen is built.
 */
#include "platform/engine/ScreenManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/scene/Scene.h"

namespace zr {

void AsyncScreenLoad::onCompleted(std::function<void()> callback) {
  if (done) {
    if (callback) callback();
    return;
  }
  // One slot only: a later callback replaces an earlier one.
  completed = std::move(callback);
}

ScreenManager::~ScreenManager() { unloadAll(); }

void ScreenManager::unloadAll() {
  pendingIndex = -1;
  asyncLoad.reset();
  asyncScene.reset();
  currentScene.reset();
}

bool ScreenManager::validIndex(int index) const {
  if (index >= 0 && index < screenCount()) return true;
  if (serviceSet) serviceSet->log.warning("Unknown screen index " + std::to_string(index));
  return false;
}

int ScreenManager::currentIndex() const { return currentScene ? currentScene->screenIndex() : -1; }

void ScreenManager::loadScreen(int index) {
  if (validIndex(index)) pendingIndex = index;
}

std::shared_ptr<AsyncScreenLoad> ScreenManager::loadScreenAsync(int index) {
  auto load = std::make_shared<AsyncScreenLoad>();
  // For an unknown index the handle stays at progress 0 and its callback does not run.
  if (!validIndex(index)) return load;
  // A newer request drops a scene already built for the previous one, whose handle then never
  // completes.
  asyncScene.reset();
  asyncLoad = load;
  asyncIndex = index;
  asyncStage = 0;
  return load;
}

std::unique_ptr<Scene> ScreenManager::build(int index) {
  auto scene = std::make_unique<Scene>(*serviceSet, index);
  table[static_cast<std::size_t>(index)](*scene);
  ++changes;
  return scene;
}

void ScreenManager::replaceWith(std::unique_ptr<Scene> next) {
  // The old screen goes first, so nothing of it outlives the switch into the new one.
  currentScene.reset();
  currentScene = std::move(next);
  ++changes;
}

void ScreenManager::endFrame() {
  if (pendingIndex >= 0) {
    const int index = pendingIndex;
    // Cleared before building, so a load requested by the layout function is kept for the next
    // frame's end.
    pendingIndex = -1;
    // A direct load wins over an asynchronous one still under way.
    asyncScene.reset();
    asyncLoad.reset();
    replaceWith(build(index));
    return;
  }
  if (!asyncLoad) return;
  // With no other request, three calls finish a load: progress goes 0.1, 0.9, then 1 with the
  // switch.
  switch (asyncStage) {
    case 0:
      asyncLoad->loadProgress = 0.1f;
      asyncStage = 1;
      break;
    case 1:
      asyncScene = build(asyncIndex);
      asyncLoad->loadProgress = 0.9f;
      asyncStage = 2;
      break;
    default: {
      // The completion runs while the old screen (whose component usually asked) still exists.
      auto load = std::move(asyncLoad);
      load->loadProgress = 1.0f;
      load->done = true;
      // The slot is emptied before the call, so the callback and what it captured are released
      // afterwards.
      if (load->completed) std::exchange(load->completed, nullptr)();
      replaceWith(std::move(asyncScene));
      break;
    }
  }
}

}  // namespace zr

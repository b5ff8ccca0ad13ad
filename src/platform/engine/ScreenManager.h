#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zr {

class Scene;
struct Services;

/// Progress of an asynchronous screen load. progress() runs from 0 to 1; isDone() turns true at
/// the end of the frame in which the new screen replaces the old one, and the completion callback
/// runs just before the old screen is destroyed.
class AsyncScreenLoad {
 public:
  float progress() const { return loadProgress; }
  bool isDone() const { return done; }
  /// Runs once the new screen is in place (at once if it already is).
  void onCompleted(std::function<void()> callback);

 private:
  friend class ScreenManager;
  float loadProgress = 0.0f;
  bool done = false;
  std::function<void()> completed;
};

/// The screen table and the current screen. Screens are built by index by the table's layout
/// functions; loading one replaces the current screen and everything on it at the end of a frame.
class ScreenManager {
 public:
  using ScreenBuilder = std::function<void(Scene&)>;

  ScreenManager() = default;
  ScreenManager(const ScreenManager&) = delete;
  ScreenManager& operator=(const ScreenManager&) = delete;
  ~ScreenManager();

  void setTable(std::vector<ScreenBuilder> builders) { table = std::move(builders); }
  void attach(Services& services) { serviceSet = &services; }
  int screenCount() const { return static_cast<int>(table.size()); }

  /// Replaces the current screen with screen index at the end of this frame.
  void loadScreen(int index);
  /// Builds screen index over the next frames while the current one keeps running, then replaces it.
  std::shared_ptr<AsyncScreenLoad> loadScreenAsync(int index);

  Scene* current() const { return currentScene.get(); }
  /// Index of the current screen, -1 before the first load.
  int currentIndex() const;
  /// Screens built plus screens switched to so far (frame statistics mark those frames).
  std::uint64_t screenChanges() const { return changes; }

  /// Destroys the current screen and any load under way (at shutdown).
  void unloadAll();

  /// End-of-frame step: advances an asynchronous load and applies a pending switch.
  void endFrame();

 private:
  bool validIndex(int index) const;
  std::unique_ptr<Scene> build(int index);
  void replaceWith(std::unique_ptr<Scene> next);

  std::vector<ScreenBuilder> table;
  Services* serviceSet = nullptr;
  std::unique_ptr<Scene> currentScene;
  int pendingIndex = -1;

  // Asynchronous load: stage 0 waits a frame, stage 1 builds the screen aside, stage 2 switches.
  std::shared_ptr<AsyncScreenLoad> asyncLoad;
  std::unique_ptr<Scene> asyncScene;
  int asyncIndex = -1;
  int asyncStage = 0;
  std::uint64_t changes = 0;
};

}  // namespace zr

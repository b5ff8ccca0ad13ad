#pragma once

#include <utility>
#include <vector>

#include "platform/scene/Component.h"

namespace zr {

class GameObject;
class LevelTemplate;

/// Spawns the current level's enemies at the spawn points, faster after every spawn down to the
/// level's floor. Spawn points 0 to 2 are on the left (enemies fly right), 3 and up on the right.
class EnemySpawnController final : public Component {
 public:
  /// spawners holds at least one point; enemyWrapper becomes every enemy's parent.
  EnemySpawnController(std::vector<Transform*> spawners, GameObject& enemyWrapper)
      : spawners(std::move(spawners)), enemyWrapper(enemyWrapper) {}

  /// Makes the level current and restarts the spawn clock at its default interval. The level is
  /// owned by the catalog and must outlive the screen.
  void setLevel(const LevelTemplate& levelTemplate);
  /// Switches spawning on or off.
  void setIsGameStarted(bool isGameStarted);
  /// Makes the next enemy due one current interval after the end of this frame, however long the
  /// clock ran before.
  void restartSpawnClock();

  const LevelTemplate* getCurrentLevel() const { return currentLevel; }
  float getSpawnDelay() const { return spawnDelay; }
  /// Seconds from the start of this frame until the next enemy is due.
  double getTimeToNextSpawn() const { return spawnDelay - sinceRestart; }

 protected:
  void onUpdate() override;

 private:
  void spawnEnemy();

  std::vector<Transform*> spawners;
  GameObject& enemyWrapper;
  const LevelTemplate* currentLevel = nullptr;
  float spawnDelay = 0.0f;
  // The clock counts the frames' durations since the last restart rather than reading the game
  // clock, whose rounding depends on how long the screen ran before: a run spawns the same
  // whenever it started.
  double sinceRestart = 0.0;
  long long restartFrame = 0;
  double previousFrameDuration = 0.0;
  bool isGameStarted = false;
};

}  // namespace zr

#include "field/EnemySpawnController.h"

#include "data/LevelTemplate.h"
#include "field/EnemyMovement.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {

namespace {

constexpr double clockTolerance = 1e-6;

}  // namespace

void EnemySpawnController::setLevel(const LevelTemplate& levelTemplate) {
  currentLevel = &levelTemplate;
  spawnDelay = levelTemplate.defaultSpawnDelay;
  restartSpawnClock();
}

void EnemySpawnController::restartSpawnClock() {
  sinceRestart = 0.0;
  restartFrame = services().time.frameCount;
  // The clock restarts at the end of this frame: a run's record holds the frames after the one it
  // started in, so this frame's length is not part of it.
  previousFrameDuration = 0.0;
}

void EnemySpawnController::setIsGameStarted(bool isGameStarted) { this->isGameStarted = isGameStarted; }

void EnemySpawnController::onUpdate() {
  // The game clock at this frame's start is the restart's plus every frame since, restart frame included.
  const Time& time = services().time;
  if (time.frameCount > restartFrame) sinceRestart += previousFrameDuration;
  previousFrameDuration = time.frameDuration;
  if (!isGameStarted || currentLevel == nullptr || currentLevel->enemys.empty()) return;
  // Summed frame lengths miss a whole interval by a rounding error: a second is sixty 1/60 s frames.
  if (sinceRestart + clockTolerance < static_cast<double>(spawnDelay)) return;
  spawnEnemy();
  // No clamp: the last reduction may end below the floor, and the interval stays there.
  if (spawnDelay > currentLevel->minSpawnDelay) spawnDelay -= currentLevel->spawnTimeReduce;
  // The next interval counts from this frame's start, as the frames after it add this one.
  sinceRestart = 0.0;
  restartFrame = time.frameCount;
}

void EnemySpawnController::spawnEnemy() {
  Random& random = services().random;
  const int i = random.range(0, static_cast<int>(spawners.size()));
  const int k = random.range(0, static_cast<int>(currentLevel->enemys.size()));
  const float speed = random.range(4.0f, 6.0f);
  // Points from 3 on are on the right: a half turn about the vertical axis makes them fly left.
  const Vec3 orientation = i >= 3 ? Vec3{0.0f, 180.0f, 0.0f} : Vec3{};

  GameObject& enemy = scene().instantiate(currentLevel->enemys[static_cast<std::size_t>(k)],
                                          spawners[static_cast<std::size_t>(i)]->position());
  enemy.transform().setParent(&enemyWrapper.transform());
  enemy.transform().setEulerAngles(orientation);
  if (auto* movement = enemy.getComponent<EnemyMovement>()) movement->setSpeed(speed);
}

}  // namespace zr

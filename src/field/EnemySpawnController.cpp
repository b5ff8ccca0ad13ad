#include "field/EnemySpawnController.h"

#include "data/LevelTemplate.h"
#include "field/EnemyMovement.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {

void EnemySpawnController::setLevel(const LevelTemplate& levelTemplate) {
  currentLevel = &levelTemplate;
  spawnDelay = levelTemplate.defaultSpawnDelay;
  restartSpawnClock();
}

void EnemySpawnController::restartSpawnClock() { nextTimeToSpawn = services().time.time + spawnDelay; }

void EnemySpawnController::setIsGameStarted(bool isGameStarted) { this->isGameStarted = isGameStarted; }

void EnemySpawnController::onUpdate() {
  if (!isGameStarted || currentLevel == nullptr || currentLevel->enemys.empty()) return;
  const float now = services().time.time;
  if (now < nextTimeToSpawn) return;
  spawnEnemy();
  // No clamp: the last reduction may end below the floor, and the interval stays there.
  if (spawnDelay > currentLevel->minSpawnDelay) spawnDelay -= currentLevel->spawnTimeReduce;
  nextTimeToSpawn = now + spawnDelay;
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

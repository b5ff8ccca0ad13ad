/*
 * Sorts what leaves the trigger by tag: the player ends the run and is kept, everything else is
 * destroyed.
 */
#include "field/EnemyDestroyer.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {

void EnemyDestroyer::onTriggerExit(const Contact& contact) {
  GameObject& leaving = contact.otherCollider->gameObject();
  if (leaving.compareTag("Player")) {
    if (gameOver) gameOver();
    return;
  }
  scene().destroy(leaving);
}

}  // namespace zr

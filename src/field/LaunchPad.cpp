#include "field/LaunchPad.h"

#include "field/PlayerController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {

void LaunchPad::onFixedUpdate() {
  // However the run was started, it switched the character on; a dead character stays off, but
  // by then the pad has long gone.
  if (player.gameStarted() && !gameObject().isBeingDestroyed()) scene().destroy(gameObject());
}

}  // namespace zr

/*
 * Loads the profile at the start and, on back or Escape, saves it before handing over to
 * GameUtil::startMain; a null store skips both the load and the save.
 */
#include "ui/PlaceholderScreenController.h"

#include "data/DataController.h"
#include "platform/engine/Services.h"
#include "platform/input/Input.h"
#include "net/GameUtil.h"

namespace zr {

void PlaceholderScreenController::onStart() {
  if (dataController != nullptr) dataController->init();
}

void PlaceholderScreenController::onUpdate() {
  if (services().input.wasKeyPressed(Key::Escape)) back();
}

void PlaceholderScreenController::back() {
  if (dataController != nullptr) dataController->savePlayerData();
  GameUtil::startMain(services().screens);
}

}  // namespace zr

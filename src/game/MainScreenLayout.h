#pragma once

#include "game/GameService.h"
#include "ui/UsernameDialogController.h"

namespace zr {

class Scene;
struct Catalog;

/// What the main screen is built from. The catalog must outlive the screen.
struct MainScreenContent {
  const Catalog& catalog;
  GameService::Options options;
  /// Sends a username to the web API; empty while there is no web client.
  UsernameDialogController::Registration registration;
};

/// Screen 1: the play field (camera, character with its jetpack, launch pad, enemy spawner,
/// boundary, coins, backdrop), the canvas with every panel, the music and sounds, and the
/// GameService wired to all of them.
GameService& buildMainScreen(Scene& scene, const MainScreenContent& content);

}  // namespace zr

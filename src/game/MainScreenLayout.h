#pragma once

#include "game/GameService.h"

namespace zr {

class Scene;
class GameSettings;
struct Catalog;

/// What the main screen is built from. The catalog and the settings must outlive the screen and
/// its web requests.
struct MainScreenContent {
  const Catalog& catalog;
  const GameSettings& settings;
  GameService::Options options;
};

/// Screen 1: the play field (camera, character with its jetpack, launch pad, enemy spawner,
/// boundary, coins, backdrop), the canvas with every panel, the music and sounds, and the
/// GameService wired to all of them.
GameService& buildMainScreen(Scene& scene, const MainScreenContent& content);

}  // namespace zr

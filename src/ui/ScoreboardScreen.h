#pragma once

#include "ui/ScreenSounds.h"

namespace zr {

class GameSettings;
class ScoreboardController;
class Scene;
struct DataContainerTemplate;

/// Screen 4: backdrop, the scoreboard panel with its scrolling list and status line, the
/// player's own row and the back button, with the ScoreboardController wired to them; it plays sounds
/// (the click of its buttons, the menu track). The catalog and the settings must outlive the screen and its web
/// requests.
ScoreboardController& buildScoreboardScreen(Scene& scene, const DataContainerTemplate& dataContainer,
                                            const GameSettings& settings, const ScreenSounds& sounds);

}  // namespace zr

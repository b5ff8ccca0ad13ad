#pragma once

#include "platform/audio/AudioClip.h"

namespace zr {

class GameSettings;
class ScoreboardController;
class Scene;
struct DataContainerTemplate;

/// Screen 4: backdrop, the scoreboard panel with its scrolling list and status line, the
/// player's own row and the back button, with the ScoreboardController wired to them; its buttons
/// click with clickSound. The catalog and the settings must outlive the screen and its web requests.
ScoreboardController& buildScoreboardScreen(Scene& scene, const DataContainerTemplate& dataContainer,
                                            const GameSettings& settings, AudioClipRef clickSound);

}  // namespace zr

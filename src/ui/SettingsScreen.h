#pragma once

#include "ui/ScreenSounds.h"

namespace zr {

struct DataContainerTemplate;
class GameSettings;
class Scene;

/// Screen 2: the settings over the first chapter's backdrop; it plays sounds (the click of its buttons, the menu
/// track). The catalog and the settings must outlive the screen and its web requests.
void buildSettingsScreen(Scene& scene, const DataContainerTemplate& dataContainer, const GameSettings& settings,
                         const ScreenSounds& sounds);

}  // namespace zr

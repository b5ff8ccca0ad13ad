#pragma once

#include "platform/audio/AudioClip.h"

namespace zr {

struct DataContainerTemplate;
class GameSettings;
class Scene;

/// Screen 2: the settings over the first chapter's backdrop; its buttons click with clickSound.
/// The catalog and the settings must outlive the screen and its web requests.
void buildSettingsScreen(Scene& scene, const DataContainerTemplate& dataContainer, const GameSettings& settings,
                         AudioClipRef clickSound);

}  // namespace zr

#pragma once

#include <string>

namespace zr {

struct DataContainerTemplate;
class Scene;

/// Screen 0: the loading picture under its mask, and the LevelLoader that loads the main screen.
void buildLoaderScreen(Scene& scene);

/// A secondary screen that is not built yet: its title over the first chapter's backdrop and a
/// back button to the boot loader. savesProfile gives it a profile store that the way back saves.
void buildPlaceholderScreen(Scene& scene, const DataContainerTemplate& dataContainer, const std::string& title,
                            bool savesProfile);

}  // namespace zr

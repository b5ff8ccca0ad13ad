#pragma once

namespace zr {

class Scene;

/// Screen 0: the loading picture under its mask, and the LevelLoader that loads the main screen.
void buildLoaderScreen(Scene& scene);

}  // namespace zr

#include "ui/LevelLoader.h"

#include <algorithm>

#include "data/ConstUtil.h"
#include "platform/core/Services.h"
#include "platform/engine/ScreenManager.h"
#include "platform/ui/RectTransform.h"

namespace zr {

void LevelLoader::onStart() { startRoutine(start()); }

Routine LevelLoader::start() {
  // The layout is measured only once the first frame has been laid out.
  co_await endOfFrame();
  fullHeight = maskLoader.height();
  startRoutine(loadAsynchronously(ConstUtil::MAIN_SCENE));
}

Routine LevelLoader::loadAsynchronously(int sceneIndex) {
  co_await nextFrame();
  const auto load = services().screens.loadScreenAsync(sceneIndex);
  while (!load->isDone()) {
    // A progress of 0.9 counts as fully loaded.
    const float fraction = std::clamp(load->progress() / 0.9f, 0.0f, 1.0f);
    maskLoader.setOffsetMin({maskLoader.offsetMin().x, fraction * 100.0f * fullHeight});
    co_await nextFrame();
  }
}

}  // namespace zr

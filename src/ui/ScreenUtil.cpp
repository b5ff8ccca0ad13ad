/*
 * Leaves the current screen by having the ScreenManager load ConstUtil::LOAD_MAIN_SCENE.
 */
#include "ui/ScreenUtil.h"

#include "data/ConstUtil.h"
#include "platform/engine/ScreenManager.h"

namespace zr {

void ScreenUtil::startMain(ScreenManager& screens) { screens.loadScreen(ConstUtil::LOAD_MAIN_SCENE); }

}  // namespace zr

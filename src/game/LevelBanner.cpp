/*
 * Compares the current level index with the last one handled and announces a level only when it
 * changes.
 */
#include "game/LevelBanner.h"

#include "data/ChapterTemplate.h"
#include "data/DataController.h"
#include "game/GameService.h"
#include "pixelui/ColorUtil.h"
#include "ui/RunBanner.h"

namespace zr {

void LevelBanner::onUpdate() {
  if (gameService.getGameState() != GameState::PLAYING) return;
  const int level = gameService.getCurrentLevelIdx();
  if (level == shownLevel) return;
  // Stored before the checks below, so a missing chapter or an index out of range is skipped once,
  // not retried every frame.
  shownLevel = level;
  const ChapterTemplate* chapter = dataController.getCurrentChapter();
  if (chapter == nullptr || level < 0 || level >= static_cast<int>(chapter->levels.size())) return;
  const std::string& name = chapter->levels[static_cast<std::size_t>(level)].levelName;
  // A level without a name has nothing to announce.
  if (!name.empty()) banner.show(name, ColorUtil::white);
}

}  // namespace zr

#include "game/NewBestWatch.h"

#include "data/DataController.h"
#include "game/GameService.h"
#include "game/RunRules.h"

namespace zr {

void NewBestWatch::onUpdate() {
  // The record's best changes only when the run ends, so during a run it is the best to pass.
  if (passed || gameService.getGameState() != GameState::PLAYING || !dataController.playerData) return;
  const ChapterPlayerData* record =
      dataController.getCurrentChapterDataById(dataController.playerData->currentChapterId);
  if (record == nullptr || !RunRules::passesBest(gameService.getCurrentScore(), record->highScore)) return;
  passed = true;
  for (const auto& reaction : reactions) reaction();
}

}  // namespace zr

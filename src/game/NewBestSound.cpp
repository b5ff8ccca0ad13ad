#include "game/NewBestSound.h"

#include "data/DataController.h"
#include "game/GameService.h"
#include "platform/audio/AudioSource.h"

namespace zr {

void NewBestSound::onUpdate() {
  // The record's best changes only when the run ends, so during a run it is the best to pass.
  if (passed || gameService.getGameState() != GameState::PLAYING || !dataController.playerData) return;
  const ChapterPlayerData* record =
      dataController.getCurrentChapterDataById(dataController.playerData->currentChapterId);
  if (record == nullptr || record->highScore <= 0 || gameService.getCurrentScore() <= record->highScore) return;
  passed = true;
  if (dataController.playerData->soundState) source.play();
}

}  // namespace zr

// Recorded runs on the main screen: every run is recorded, the best of each chapter is kept,
// and a recorded run can be played back in place of the player's input.
#include <string>

#include "data/BestRunStore.h"
#include "data/GhostSetting.h"
#include "data/Replay.h"
#include "field/GhostController.h"
#include "field/PlayerController.h"
#include "game/GameService.h"
#include "game/ReplayPlayback.h"
#include "game/RunRecorder.h"
#include "net/WebApiClient.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace zr {

bool GameService::preparePlayback() {
  const Replay& run = options.playback->replay();
  if (run.contentVersion != options.contentVersion) {
    services().log.warning("The replay was recorded on other content (version " + std::to_string(run.contentVersion) +
                           ", this game's is " + std::to_string(options.contentVersion) + "); it is not played");
    return false;
  }
  // The replay's pilot flies in place of the profile's, in memory only.
  PlayerData& playerData = *parts.dataController.playerData;
  playerData.currentChapterId = run.chapterId;
  playerData.currentPlayer = run.playerId;
  playerData.currentJetpack = run.jetpackId;
  if (!owns(playerData, run.chapterId)) playerData.purchasedChapters.push_back(run.chapterId);
  if (playerData.username.empty()) playerData.username = "Replay";
  if (parts.dataController.getCurrentChapter() == nullptr || parts.dataController.getCurrentPlayer() == nullptr ||
      parts.dataController.getCurrentJetpack() == nullptr) {
    services().log.warning("The replay names a chapter, character or jetpack that the content lacks; it is not played");
    return false;
  }
  return true;
}

void GameService::beginRecord() {
  const PlayerData& playerData = *parts.dataController.playerData;
  Replay header;
  header.contentVersion = options.contentVersion;
  header.chapterId = playerData.currentChapterId;
  header.playerId = playerData.currentPlayer;
  header.jetpackId = playerData.currentJetpack;
  header.seed = options.playback ? options.playback->replay().seed : services().random.nextSeed();
  // The run draws from a sequence of its own, so the menu's draws do not shift it, and its steps
  // start afresh, so the time left over from the menu's frames does not either.
  services().random.seed(header.seed);
  scene().restartFixedSteps();
  // The pad goes before the run's first step, so what it held the character with does not carry
  // into the run; the character's place and speed do, and a playback puts them back.
  scene().destroy(parts.launchPad);
  Transform& character = parts.playerController.transform();
  Rigidbody2D& body = *parts.playerController.gameObject().getComponent<Rigidbody2D>();
  if (options.playback) {
    const Replay& run = options.playback->replay();
    header.startX = run.startX;
    header.startY = run.startY;
    header.startSpeedX = run.startSpeedX;
    header.startSpeedY = run.startSpeedY;
    character.setPosition({run.startX, run.startY, character.position().z});
    body.setVelocity({run.startSpeedX, run.startSpeedY});
  } else {
    header.startX = character.position().x;
    header.startY = character.position().y;
    header.startSpeedX = body.velocity().x;
    header.startSpeedY = body.velocity().y;
  }
  parts.runRecorder.begin(header);
  if (!options.playback) {
    startGhost(header);
    return;
  }
  options.playback->begin();
  parts.playerController.setThrustSource([playback = options.playback.get()] { return playback->nextThrust(); });
}

void GameService::startGhost(const Replay& run) {
  if (!options.bestRuns || !GhostSetting::isShown(services().preferences)) return;
  const auto best = options.bestRuns->load(run.chapterId, options.contentVersion);
  if (!best) return;
  const PlayerTemplate* player = parts.dataController.getPlayerByid(best->playerId);
  const JetpackTemplate* jetpack = parts.dataController.getJetpackById(best->jetpackId);
  if (player == nullptr || jetpack == nullptr) {
    services().log.warning("The best run's character or jetpack is not in the catalog; no ghost flies");
    return;
  }
  parts.ghost.race(*best, *player, *jetpack);
}

void GameService::endRecord(bool died, int previousHighScore) {
  if (!parts.runRecorder.recording()) return;
  const Replay& run = parts.runRecorder.finish(currentScore, currentCoins, died);
  if (options.onRunRecorded) options.onRunRecorded(run);
  if (options.playback) {
    options.playback->finish({currentScore, currentCoins, run.deathStep});
    return;
  }
  if (!options.bestRuns || currentScore <= 0) return;
  // The kept run stays unless this one beats it; without one, a run that reaches the profile's
  // best (which may predate kept runs) is kept.
  const auto kept = options.bestRuns->load(run.chapterId, options.contentVersion);
  if (kept ? currentScore > kept->score : currentScore >= previousHighScore) options.bestRuns->save(run.chapterId, run);
}

}  // namespace zr

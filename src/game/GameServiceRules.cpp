// The rules GameService applies to a run and to the idle main screen: score, level progression,
// chapter set-up and purchase, coin rewards and ads.
#include <algorithm>
#include <cstdint>
#include <string>

#include "field/BackgroundSpawnController.h"
#include "field/EnemySpawnController.h"
#include "field/PlayerController.h"
#include "game/GameService.h"
#include "game/RunRules.h"
#include "net/WebApiClient.h"
#include "pixelui/PixelPanelGenerator.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/core/Services.h"
#include "platform/device/AdService.h"
#include "platform/scene/GameObject.h"
#include "ui/ChapterPanelController.h"
#include "ui/CoinPanelController.h"
#include "ui/MenuPanelController.h"
#include "ui/ScorePanelController.h"
#include "ui/UnlockChapterPanel.h"

namespace zr {

namespace {

constexpr const char* adPlacement = "gameOver";

}  // namespace

bool GameService::owns(const PlayerData& playerData, int chapterId) {
  const auto& owned = playerData.purchasedChapters;
  return std::find(owned.begin(), owned.end(), chapterId) != owned.end();
}

// Runs once per frame while PLAYING. The score follows the greatest height reached: falling gives
// a smaller candidate, which returns at once and leaves score and level alone.
void GameService::calculateScore() {
  const int candidate = RunRules::scoreFromClimb(playerIdlePos, parts.playerController.transform().position().y);
  if (candidate <= currentScore) return;
  currentScore = candidate;
  // The flag turns true only above the saved high score: with 50 saved, a score of 50 passes false
  // and 51 passes true.
  parts.scorePanelController.setScore(currentScore, parts.dataController.getCurrentChapterHighscore() < currentScore);
  const ChapterTemplate* chapter = parts.dataController.getCurrentChapter();
  if (chapter == nullptr) return;
  // An empty result means the level stays. At most one level is gained per call, and a further one
  // has to wait until the score rises again.
  const auto next =
      RunRules::levelAfter(currentScore, nextLevelScore, currentLevelIdx, static_cast<int>(chapter->levels.size()));
  if (!next) return;
  currentLevelIdx = *next;
  // The index is used without a check, so levelAfter must keep its result below the level count it
  // was given.
  const LevelTemplate& level = chapter->levels[static_cast<std::size_t>(currentLevelIdx)];
  nextLevelScore = RunRules::nextLevelMark(currentScore, level.levelLength);
  services().log.info("Next Level (" + level.levelName + ") next level score: " + std::to_string(nextLevelScore));
  parts.backgroundSpawnController.setLevel(level, false);
  parts.enemySpawnController.setLevel(level);
}

// Runs at start and again for each chapter chosen in the panel, so both branches set the lock
// state and the unlock panel in full; otherwise the previous chapter's would remain.
void GameService::initCurrentChapter() {
  const ChapterTemplate* chapter = parts.dataController.getCurrentChapter();
  PlayerData& playerData = *parts.dataController.playerData;
  if (chapter == nullptr) {
    services().log.warning("No chapter with id " + std::to_string(playerData.currentChapterId) + " in the catalog");
    return;
  }
  if (owns(playerData, chapter->id)) {
    parts.menuPanelController.setLevelIsUnLocked(true);
    initScoreboardButton();
    parts.unlockChapterPanel.gameObject().setActive(false);
    checkIfLastChapterIsBought();
  } else {
    parts.menuPanelController.setLevelIsUnLocked(false);
    parts.unlockChapterPanel.gameObject().setActive(true);
    parts.unlockChapterPanel.show(
        *chapter, playerData.coins, [this](const ChapterTemplate& bought) { onChapterBought(bought); },
        playerData.soundState);
  }
  // front() on an empty vector is undefined, hence the early return. It follows the ownership
  // part, so a chapter without levels still shows whether it is owned, while the spawners and
  // nextLevelScore keep their earlier values.
  if (chapter->levels.empty()) {
    services().log.warning("Chapter " + std::to_string(chapter->id) + " has no level");
    return;
  }
  const LevelTemplate& first = chapter->levels.front();
  parts.backgroundSpawnController.setLevel(first, true);
  parts.enemySpawnController.setLevel(first);
  // A run starts at score 0, so the first mark is simply the first level's length: a length of 100
  // puts it at 100. Later marks are worked out from the score reached.
  nextLevelScore = first.levelLength;
}

// The levels were already set when the chapter was selected, so only the lock state and the coins
// change here. The coins are read after unlockChapter so that the panel shows the balance it
// leaves.
void GameService::onChapterBought(const ChapterTemplate& chapter) {
  parts.dataController.unlockChapter(chapter);
  parts.coinPanelController.setCoins(parts.dataController.playerData->coins, false);
  parts.menuPanelController.setLevelIsUnLocked(true);
  parts.unlockChapterPanel.gameObject().setActive(false);
}

void GameService::checkIfLastChapterIsBought() {
  const ChapterTemplate* chapter = parts.dataController.getCurrentChapter();
  // The last chapter is recognised by its id, not its position: among five chapters it is the one
  // with id 4. This relies on ids that count up from 0 without gaps.
  if (chapter != nullptr && chapter->id == static_cast<int>(parts.dataController.getChapters().size()) - 1)
    parts.dataController.lockChapter(*chapter);
}

void GameService::initScoreboardButton() {
  if (const ChapterTemplate* chapter = parts.dataController.getCurrentChapter())
    parts.scoreboardBackground.updateColorsAsync(chapter->getPixelPanelOptions(), 0.005f);
}

// With three chapters, the first enables only the right button, the middle one both, and the last
// only the left.
void GameService::updateScrollButtonStates() {
  if (parts.chapterPanelController.isFirstChapterSelected()) {
    parts.menuPanelController.setScrollLeftButtonState(false);
    parts.menuPanelController.setScrollRightButtonState(true);
    return;
  }
  parts.menuPanelController.setScrollRightButtonState(!parts.chapterPanelController.isLastChapterSelected());
  parts.menuPanelController.setScrollLeftButtonState(true);
}

void GameService::checkForAchievements() {
  // Asked for before the daily bonus is tested, because the return below would otherwise skip it
  // on a day already paid.
  parts.dataController.checkPromoReward(
      [this](WebResponse webResponse, int newPromotionCount) { onPromotionCount(webResponse, newPromotionCount); });
  PlayerData& playerData = *parts.dataController.playerData;
  const CalendarDate today = options.today();
  const CalendarDate lastPaid{playerData.lastPlayedYear, playerData.lastPlayedMonth, playerData.lastPlayedDay};
  if (!RunRules::isDailyBonusDue(lastPaid, today)) return;
  // The date is stored before addCoins, which saves the profile itself. A profile saved with the
  // coins but the old date could pay the same day twice.
  playerData.lastPlayedYear = today.year;
  playerData.lastPlayedMonth = today.month;
  playerData.lastPlayedDay = today.day;
  showAchievement(RunRules::dailyBonus, "Daily bonus!");
  parts.dataController.addCoins(RunRules::dailyBonus);
  parts.dataController.savePlayerData();
  updateCoinPanel();
}

// The response code is ignored; the count alone decides, compared with the one stored in the
// profile.
void GameService::onPromotionCount(WebResponse, int newPromotionCount) {
  PlayerData& playerData = *parts.dataController.playerData;
  const RunRules::PromotionPayout payout = RunRules::promotionPayout(playerData.promotionCount, newPromotionCount);
  using Outcome = RunRules::PromotionPayout::Outcome;
  if (payout.outcome == Outcome::Implausible)
    services().log.warning("Promotion count " + std::to_string(newPromotionCount) + " is not plausible after " +
                           std::to_string(playerData.promotionCount) + "; nothing is paid");
  // An implausible count ends here as well, and the stored count stays as it was, so the next
  // answer is compared with the same value.
  if (payout.outcome != Outcome::Pays) return;
  // Each use gets its own notice, but the coins go in as one sum: 3 uses at 50 coins show three
  // notices and add 150. saturatingInt holds a sum too large for an int at the limit instead of
  // letting it wrap.
  for (std::int64_t use = 0; use < payout.uses; ++use)
    showAchievement(payout.coinsEach, "For sharing your promotion-code");
  playerData.promotionCount = newPromotionCount;
  // addCoins saves the profile once, with the new count.
  parts.dataController.addCoins(saturatingInt(payout.uses * payout.coinsEach));
  updateCoinPanel();
}

void GameService::updateCoinPanel() {
  parts.coinPanelController.setCoins(parts.dataController.playerData->coins, false);
}

void GameService::onCoinCollect() {
  // Counts the coins of this run for the game-over panel and the record, apart from the profile's
  // balance, which is raised at once and so does not depend on how the run ends.
  currentCoins += 1;
  parts.dataController.addCoins(1);
  parts.coinPanelController.setCoins(parts.dataController.playerData->coins, true);
}

void GameService::showAd() {
  AdService& ads = services().ads;
  // An ad that is not ready is skipped, not waited for, so the end of the run is never held up.
  if (ads.isReady(adPlacement))
    ads.show(adPlacement);
  else
    services().log.warning("Advertisement is not ready");
}

}  // namespace zr

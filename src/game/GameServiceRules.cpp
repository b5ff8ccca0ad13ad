// The rules GameService applies to a run and to the idle main screen: score, level progression,
// chapter set-up and purchase, coin rewards and ads.
#include <algorithm>
#include <cstdint>
#include <string>

#include "field/BackgroundSpawnController.h"
#include "field/EnemySpawnController.h"
#include "field/PlayerController.h"
#include "game/GameService.h"
#include "net/WebApiClient.h"
#include "pixelui/PixelPanelGenerator.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/device/AdService.h"
#include "platform/engine/Services.h"
#include "platform/scene/GameObject.h"
#include "ui/ChapterPanelController.h"
#include "ui/CoinPanelController.h"
#include "ui/MenuPanelController.h"
#include "ui/ScorePanelController.h"
#include "ui/UnlockChapterPanel.h"

namespace zr {

namespace {

constexpr int dailyBonus = 50;
// More new uses of the player's code than this in one answer are not believed: a real code is
// shared with friends, and each use shows a notice of its own.
constexpr std::int64_t maxPromotionUsesPerAnswer = 100;
constexpr const char* adPlacement = "gameOver";

}  // namespace

bool GameService::owns(const PlayerData& playerData, int chapterId) {
  const auto& owned = playerData.purchasedChapters;
  return std::find(owned.begin(), owned.end(), chapterId) != owned.end();
}

void GameService::calculateScore() {
  // One point per 4 units climbed since the run began, truncated toward zero.
  const int candidate = static_cast<int>((playerController.transform().position().y - playerIdlePos) * 0.25f);
  if (candidate <= currentScore) return;
  currentScore = candidate;
  scorePanelController.setScore(currentScore, dataController.getCurrentChapterHighscore() < currentScore);
  if (currentScore <= nextLevelScore) return;
  const ChapterTemplate* chapter = dataController.getCurrentChapter();
  if (chapter == nullptr || currentLevelIdx >= static_cast<int>(chapter->levels.size()) - 1) return;
  currentLevelIdx += 1;
  const LevelTemplate& level = chapter->levels[static_cast<std::size_t>(currentLevelIdx)];
  // Measured from the score just reached, not from the previous mark.
  nextLevelScore = currentScore + level.levelLength;
  services().log.info("Next Level (" + level.levelName + ") next level score: " + std::to_string(nextLevelScore));
  backgroundSpawnController.setLevel(level, false);
  enemySpawnController.setLevel(level);
}

void GameService::initCurrentChapter() {
  const ChapterTemplate* chapter = dataController.getCurrentChapter();
  PlayerData& playerData = *dataController.playerData;
  if (chapter == nullptr) {
    services().log.warning("No chapter with id " + std::to_string(playerData.currentChapterId) + " in the catalog");
    return;
  }
  if (owns(playerData, chapter->id)) {
    menuPanelController.setLevelIsUnLocked(true);
    initScoreboardButton();
    unlockChapterPanel.gameObject().setActive(false);
    checkIfLastChapterIsBought();
  } else {
    menuPanelController.setLevelIsUnLocked(false);
    unlockChapterPanel.gameObject().setActive(true);
    unlockChapterPanel.show(
        *chapter, playerData.coins, [this](const ChapterTemplate& bought) { onChapterBought(bought); },
        playerData.soundState);
  }
  if (chapter->levels.empty()) {
    services().log.warning("Chapter " + std::to_string(chapter->id) + " has no level");
    return;
  }
  const LevelTemplate& first = chapter->levels.front();
  backgroundSpawnController.setLevel(first, true);
  enemySpawnController.setLevel(first);
  nextLevelScore = first.levelLength;
}

void GameService::onChapterBought(const ChapterTemplate& chapter) {
  dataController.unlockChapter(chapter);
  coinPanelController.setCoins(dataController.playerData->coins, false);
  menuPanelController.setLevelIsUnLocked(true);
  unlockChapterPanel.gameObject().setActive(false);
}

void GameService::checkIfLastChapterIsBought() {
  const ChapterTemplate* chapter = dataController.getCurrentChapter();
  if (chapter != nullptr && chapter->id == static_cast<int>(dataController.getChapters().size()) - 1)
    dataController.lockChapter(*chapter);
}

void GameService::initScoreboardButton() {
  if (const ChapterTemplate* chapter = dataController.getCurrentChapter())
    scoreboardBackground.updateColorsAsync(chapter->getPixelPanelOptions(), 0.005f);
}

void GameService::updateScrollButtonStates() {
  if (chapterPanelController.isFirstChapterSelected()) {
    menuPanelController.setScrollLeftButtonState(false);
    menuPanelController.setScrollRightButtonState(true);
    return;
  }
  menuPanelController.setScrollRightButtonState(!chapterPanelController.isLastChapterSelected());
  menuPanelController.setScrollLeftButtonState(true);
}

void GameService::checkForAchievements() {
  dataController.checkPromoReward(
      [this](WebResponse webResponse, int newPromotionCount) { onPromotionCount(webResponse, newPromotionCount); });
  PlayerData& playerData = *dataController.playerData;
  const CalendarDate today = options.today();
  if (playerData.lastPlayedYear == today.year && playerData.lastPlayedMonth == today.month &&
      playerData.lastPlayedDay == today.day) {
    return;
  }
  playerData.lastPlayedYear = today.year;
  playerData.lastPlayedMonth = today.month;
  playerData.lastPlayedDay = today.day;
  showAchievement(dailyBonus, "Daily bonus!");
  dataController.addCoins(dailyBonus);
  dataController.savePlayerData();
  updateCoinPanel();
}

void GameService::onPromotionCount(WebResponse, int newPromotionCount) {
  // A failed request reports -1, which pays nothing; each new use pays for the server's whole count.
  PlayerData& playerData = *dataController.playerData;
  if (newPromotionCount == -1 || newPromotionCount == playerData.promotionCount) return;
  const std::int64_t newUses = std::int64_t{newPromotionCount} - playerData.promotionCount;
  if (newUses < 0 || newUses > maxPromotionUsesPerAnswer) {
    services().log.warning("Promotion count " + std::to_string(newPromotionCount) + " is not plausible after " +
                           std::to_string(playerData.promotionCount) + "; nothing is paid");
    return;
  }
  const int amount = saturatingMul(newPromotionCount, 10);
  for (std::int64_t use = 0; use < newUses; ++use) showAchievement(amount, "For sharing your promotion-code");
  playerData.promotionCount = newPromotionCount;
  // addCoins saves the profile once, with the new count.
  dataController.addCoins(saturatingInt(newUses * amount));
  updateCoinPanel();
}

void GameService::updateCoinPanel() { coinPanelController.setCoins(dataController.playerData->coins, false); }

void GameService::onCoinCollect() {
  currentCoins += 1;
  dataController.addCoins(1);
  coinPanelController.setCoins(dataController.playerData->coins, true);
}

void GameService::showAd() {
  AdService& ads = services().ads;
  if (ads.isReady(adPlacement))
    ads.show(adPlacement);
  else
    services().log.warning("Advertisement is not ready");
}

}  // namespace zr

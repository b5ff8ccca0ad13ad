/*
 * Checks the default values of the content templates, the colour options a chapter hands out and
 * the item type and id that players and jetpacks report. The templates are built directly in code,
 * with no content loaded, so the numbers are those of the types themselves.
 */
#include <gtest/gtest.h>

#include "data/AchievementTemplate.h"
#include "data/ChapterTemplate.h"
#include "data/JetpackTemplate.h"
#include "data/LevelTemplate.h"
#include "data/PlayerTemplate.h"

namespace zr {
namespace {

const Color white{1.0f, 1.0f, 1.0f, 1.0f};

TEST(TemplateTest, NewAssetsCarryTheirDefaults) {
  // A const object without an initialiser compiles only while its type supplies its own defaults,
  // by member initialisers or a constructor.
  const JetpackTemplate jetpack;
  EXPECT_EQ(jetpack.id, -1);
  EXPECT_EQ(jetpack.accelaration, 120);
  EXPECT_EQ(jetpack.maxSpeed, 20);
  EXPECT_EQ(jetpack.cost, 100);
  EXPECT_EQ(jetpack.jetpackSound, nullptr);

  const PlayerTemplate player;
  EXPECT_EQ(player.id, 0);
  EXPECT_EQ(player.mass, 100);
  EXPECT_EQ(player.cost, 100);

  const LevelTemplate level;
  EXPECT_EQ(level.id, -1);
  EXPECT_EQ(level.levelLength, 20);
  EXPECT_FLOAT_EQ(level.defaultSpawnDelay, 1.0f);
  EXPECT_FLOAT_EQ(level.spawnTimeReduce, 0.01f);
  EXPECT_FLOAT_EQ(level.minSpawnDelay, 0.5f);
  EXPECT_EQ(level.mainBackgroundColor, white);
  EXPECT_TRUE(level.enemys.empty());
  EXPECT_TRUE(level.backgroundObjects.empty());

  const ChapterTemplate chapter;
  EXPECT_EQ(chapter.id, -1);
  EXPECT_EQ(chapter.cost, 0);
  EXPECT_EQ(chapter.scoreboardPrimaryColor, white);
  EXPECT_EQ(chapter.scoreboardSecoundColor, white);
  EXPECT_EQ(chapter.scoreboardBorderColor, white);

  const AchievementTemplate achievement;
  EXPECT_EQ(achievement.id, 0);
  EXPECT_EQ(achievement.levelCondition, -1);
  EXPECT_EQ(achievement.currentScoreCondition, -1);
  EXPECT_EQ(achievement.totalScoreCondition, -1);
  EXPECT_EQ(achievement.promotionCountCondition, -1);
  EXPECT_FALSE(achievement.hasEnteredPromotionCondition);
}

TEST(TemplateTest, PixelPanelOptionsAreFreshCopiesOfTheChapterColours) {
  ChapterTemplate chapter;
  chapter.scoreboardPrimaryColor = {0.1f, 0.2f, 0.3f, 1.0f};
  chapter.scoreboardSecoundColor = {0.4f, 0.5f, 0.6f, 1.0f};
  chapter.scoreboardBorderColor = {0.7f, 0.8f, 0.9f, 0.5f};

  // Both copies are taken before the first is changed, so a shared object behind them would show
  // in the second.
  PixelPanelOptions first = chapter.getPixelPanelOptions();
  const PixelPanelOptions second = chapter.getPixelPanelOptions();
  EXPECT_EQ(first.primaryColor, chapter.scoreboardPrimaryColor);
  EXPECT_EQ(first.secondaryColor, chapter.scoreboardSecoundColor);
  EXPECT_EQ(first.borderColor, chapter.scoreboardBorderColor);

  // Overwrites one copy only. The other copy and the chapter itself must keep 0.1, 0.2, 0.3.
  first.primaryColor = {0.0f, 0.0f, 0.0f, 0.0f};
  EXPECT_EQ(second.primaryColor, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_EQ(chapter.scoreboardPrimaryColor, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

TEST(TemplateTest, ItemTypesAndIdentities) {
  PlayerTemplate player;
  JetpackTemplate jetpack;
  // The numbers matter beyond the enum: a stored profile holds newUnlockItemType as a plain
  // integer, so renumbering would change what old profiles mean.
  EXPECT_EQ(static_cast<int>(player.getItemType()), 0);
  EXPECT_EQ(static_cast<int>(jetpack.getItemType()), 1);
  EXPECT_EQ(static_cast<int>(ItemType::NONE), 2);

  // Goes through the base reference, so setId() has to write the same id field that the template
  // exposes directly.
  Identifiable& identifiable = jetpack;
  identifiable.setId(4);
  EXPECT_EQ(jetpack.id, 4);
  EXPECT_EQ(identifiable.getId(), 4);
}

}  // namespace
}  // namespace zr

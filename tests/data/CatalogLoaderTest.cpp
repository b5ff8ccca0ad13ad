/*
 * Loads catalogs through recording assets, which note each requested path and model description
 * instead of reading art or sound. The fixture tests compare the shipped catalog, and what it
 * asked for, with the expected content. The remaining tests load damaged folders and separate two
 * outcomes: faults inside a readable catalog are collected in its problem list while the rest
 * loads, whereas a file that cannot be read or parsed throws CatalogError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "CatalogFixture.h"
#include "data/CatalogError.h"
#include "data/CatalogLoader.h"

namespace zr {
namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

// Joins each problem as "entry: message", the form in which the expected faults are written, so a
// mismatch prints readable text.
std::vector<std::string> problemTexts(const Catalog& catalog) {
  std::vector<std::string> texts;
  for (const auto& problem : catalog.problems) texts.push_back(problem.entry + ": " + problem.message);
  return texts;
}

// Loads the shipped catalog anew for each test, since the framework builds a fresh fixture every
// time. Nothing is marked missing, so every file counts as present and the results don't depend on
// whether the art has been generated.
class ShippedCatalogTest : public ::testing::Test {
 protected:
  // Must stay declared before catalog: members are initialised in declaration order, and the load
  // calls back into this recorder.
  RecordingAssets recorder;
  Catalog catalog = CatalogLoader::load(sourceContentDir, recorder.assets());
  // A view into catalog, not a copy, so it has to follow catalog.
  const DataContainerTemplate& data = catalog.dataContainer;
};

TEST_F(ShippedCatalogTest, LoadsWithoutProblems) {
  EXPECT_THAT(problemTexts(catalog), ::testing::IsEmpty());
  // Several tests below index these lists by position, so a changed count should be looked at here
  // first.
  ASSERT_EQ(data.players.size(), 2u);
  ASSERT_EQ(data.jetpacks.size(), 2u);
  ASSERT_EQ(data.chapters.size(), 3u);
}

// Pins the shape of the chapter list: a free first chapter, a priced second one, and a last one
// with id -1 that is only announced.
TEST_F(ShippedCatalogTest, ChaptersStartOwnableAndEndAnnounced) {
  const auto& frostpeak = data.chapters[0];
  EXPECT_EQ(frostpeak.chapterName, "Frostpeak");
  EXPECT_EQ(frostpeak.cost, 0);
  EXPECT_EQ(frostpeak.levels.size(), 3u);
  EXPECT_EQ(frostpeak.scoreboardPrimaryColor, Color::fromBytes(0x3b, 0x6f, 0xa8));
  // The recorder returns the same sprite object for the same path, so equal pointers prove that
  // the title came from exactly this file.
  EXPECT_EQ(frostpeak.title, recorder.spritesByPath.at("sprites/chapters/ch0.png"));

  const auto& ember = data.chapters[1];
  EXPECT_EQ(ember.chapterName, "Ember Canyon");
  EXPECT_GT(ember.cost, 0);
  EXPECT_EQ(ember.levels.size(), 2u);

  const auto& announced = data.chapters[2];
  EXPECT_EQ(announced.id, -1);
  // The single level is indexed right below, so a different count has to stop the test.
  ASSERT_EQ(announced.levels.size(), 1u);
  // The announced level names no backgrounds, and the loader leaves them null instead of
  // substituting a sprite.
  EXPECT_EQ(announced.levels[0].transitionBackground, nullptr);
  EXPECT_EQ(announced.levels[0].mainBackground, nullptr);
  EXPECT_TRUE(announced.levels[0].enemys.empty());
}

// The starting character and jetpack are pinned to exact values, with cost 0. The second of each
// is only compared with the first or with a bound, so its figures can be tuned as long as it stays
// heavier, faster or priced.
TEST_F(ShippedCatalogTest, CharactersAndJetpacks) {
  EXPECT_EQ(data.players[0].playerName, "Pilot");
  EXPECT_EQ(data.players[0].mass, 100);
  EXPECT_EQ(data.players[0].cost, 0);
  EXPECT_GT(data.players[1].mass, 100);
  EXPECT_GT(data.players[1].cost, 0);
  EXPECT_EQ(data.jetpacks[0].accelaration, 120);
  EXPECT_EQ(data.jetpacks[0].cost, 0);
  EXPECT_GT(data.jetpacks[1].accelaration, data.jetpacks[0].accelaration);
  EXPECT_GT(data.jetpacks[1].maxSpeed, data.jetpacks[0].maxSpeed);
  ASSERT_NE(data.jetpacks[0].jetpackSound, nullptr);
  // The recorder names each clip after its path, so the name shows which file was requested.
  EXPECT_EQ(data.jetpacks[0].jetpackSound->name, "sounds/jetpack.wav");
}

TEST_F(ShippedCatalogTest, ModelsAreDescribedOnceAndSharedByName) {
  std::vector<std::string> names;
  for (const auto& description : recorder.descriptions) names.push_back(description.name);
  // The match ignores order but counts repeats: a model described once per use, instead of once
  // per name, would add a second "bird" or "coin" and fail.
  EXPECT_THAT(names, UnorderedElementsAreArray({"coin", "bird", "drone", "bat", "cloud", "snowflake", "star"}));

  // Looks a description up by name, because the order in which models are described is not fixed
  // by this test.
  const auto described = [this](const std::string& name) {
    return *std::find_if(recorder.descriptions.begin(), recorder.descriptions.end(),
                         [&name](const ModelDescription& description) { return description.name == name; });
  };
  const auto coin = described("coin");
  EXPECT_EQ(coin.shape.kind, ShapeKind::CIRCLE);
  EXPECT_GT(coin.shape.radius, 0.0f);
  EXPECT_TRUE(coin.shape.isTrigger);
  EXPECT_EQ(coin.sprite, recorder.spritesByPath.at("sprites/coin.png"));
  for (const auto* enemy : {"bird", "drone", "bat"}) {
    EXPECT_EQ(described(enemy).tag, "Enemy") << enemy;
    EXPECT_EQ(described(enemy).shape.kind, ShapeKind::BOX) << enemy;
    EXPECT_FALSE(described(enemy).shape.isTrigger) << enemy << ": the character must be able to touch it";
  }
  // Drift is optional; it must be present before the next line reads through it.
  ASSERT_TRUE(described("snowflake").drift.has_value());
  EXPECT_FLOAT_EQ(described("snowflake").drift->fallSpeed, 2.0f);
  EXPECT_FALSE(described("cloud").drift.has_value());
  // A cloud has neither drift nor a collision shape, so it is pure decoration.
  EXPECT_EQ(described("cloud").shape.kind, ShapeKind::NONE);

  EXPECT_EQ(data.chapters[0].levels[0].enemys.at(0).name, "bird");
  EXPECT_EQ(catalog.models.count("coin"), 1u);
}

// Works in both directions: a file the catalog requests but the list lacks fails, and so does a
// listed file that nothing requests. Adding or dropping an asset in the catalog therefore means
// editing this list too.
TEST_F(ShippedCatalogTest, UsesExactlyTheDeliveredFiles) {
  const std::vector<std::string> delivered = {"sprites/characters/pilot.png",
                                              "sprites/characters/robot.png",
                                              "sprites/jetpacks/basic_idle.png",
                                              "sprites/jetpacks/basic_flying.png",
                                              "sprites/jetpacks/turbo_idle.png",
                                              "sprites/jetpacks/turbo_flying.png",
                                              "sprites/coin.png",
                                              "sprites/enemies/bird.png",
                                              "sprites/enemies/drone.png",
                                              "sprites/enemies/bat.png",
                                              "sprites/decorations/cloud.png",
                                              "sprites/decorations/snowflake.png",
                                              "sprites/decorations/star.png",
                                              "sprites/backgrounds/empty.png",
                                              "sprites/backgrounds/ch0_l0_transition.png",
                                              "sprites/backgrounds/ch0_l0_main.png",
                                              "sprites/backgrounds/ch0_l1_transition.png",
                                              "sprites/backgrounds/ch0_l1_main.png",
                                              "sprites/backgrounds/ch0_l2_transition.png",
                                              "sprites/backgrounds/ch0_l2_main.png",
                                              "sprites/backgrounds/ch1_l0_transition.png",
                                              "sprites/backgrounds/ch1_l0_main.png",
                                              "sprites/backgrounds/ch1_l1_transition.png",
                                              "sprites/backgrounds/ch1_l1_main.png",
                                              "sprites/chapters/ch0.png",
                                              "sprites/chapters/ch1.png",
                                              "sprites/chapters/announced.png",
                                              "sounds/jetpack.wav",
                                              "sounds/coin.wav",
                                              "sounds/coin_enough.wav",
                                              "sounds/coin_not_enough.wav",
                                              "sounds/music.ogg",
                                              "sounds/menu_music.ogg",
                                              "sounds/ambient.wav",
                                              "sounds/gameover.wav",
                                              "sounds/click.wav",
                                              "sounds/new_best.wav"};
  // The set folds repeated requests for one path into one, as only the use of a file matters here,
  // not how often it is asked for.
  const std::set<std::string> used(recorder.requested.begin(), recorder.requested.end());
  EXPECT_THAT(used, UnorderedElementsAreArray(delivered));
  EXPECT_NE(catalog.sprites.at("emptyBackground"), nullptr);
  // Looking up with at makes an absent key throw, and so fail the test, instead of quietly adding
  // an empty entry.
  EXPECT_EQ(catalog.sounds.at("coinEnough")->name, "sounds/coin_enough.wav");
}

TEST(CatalogLoaderTest, BrokenEntriesAreReportedAndKeepDefaults) {
  RecordingAssets recorder;
  // Makes the recorder's existence check answer no for this one path, which produces the "missing
  // file" fault in the expected list.
  recorder.missing = {"sprites/nowhere.png"};
  const Catalog catalog = CatalogLoader::load(fixturesDir / "broken", recorder.assets());
  const auto texts = problemTexts(catalog);

  // The whole list has to match in any order, so an additional or repeated report fails just as a
  // lost one does.
  EXPECT_THAT(texts, UnorderedElementsAreArray(brokenCatalogFileFaults));
  for (const auto& problem : catalog.problems)
    EXPECT_EQ(problem.file, (fixturesDir / "broken" / "catalog.json").string());

  // A missing file still reaches the asset source (which shows its fallback); an outside path never does.
  EXPECT_THAT(recorder.requested, ::testing::Contains("sprites/nowhere.png"));
  EXPECT_THAT(recorder.requested, ::testing::Not(::testing::Contains("../outside.png")));
  // Faulty members keep the defaults of a new asset; the good parts still load.
  EXPECT_EQ(catalog.dataContainer.chapters[2].levels[0].levelLength, 20);
  // "blue" is not an accepted colour, so the member keeps the value of a default Color.
  EXPECT_EQ(catalog.dataContainer.chapters[1].scoreboardPrimaryColor, (Color{}));
  // The unknown "ghost" at index 1 is dropped rather than kept as an empty entry, which leaves one
  // enemy, the valid bird at index 0.
  ASSERT_EQ(catalog.dataContainer.chapters[1].levels[0].enemys.size(), 1u);
  EXPECT_EQ(catalog.dataContainer.chapters[1].levels[0].enemys[0].name, "bird");
}

// Without a parsed document there is nothing to load in part, so these cases throw instead of
// filling the problem list.
TEST(CatalogLoaderTest, UnusableFilesThrowWithTheirPath) {
  RecordingAssets recorder;
  struct Case {
    std::filesystem::path dir;
    const char* message;
  };
  for (const auto& [dir, message] :
       {Case{fixturesDir / "not_json", "is not valid JSON"}, Case{fixturesDir / "no_such_folder", "cannot be read"}}) {
    try {
      CatalogLoader::load(dir, recorder.assets());
      // Reached only when load returns normally, which is the failure being tested for.
      ADD_FAILURE() << dir << " loaded";
    } catch (const CatalogError& error) {
      // The error names the full catalog.json path even when the folder itself does not exist.
      EXPECT_EQ(error.problem.file, (dir / "catalog.json").string());
      EXPECT_THAT(error.what(), HasSubstr(message));
    }
  }
}

}  // namespace
}  // namespace zr

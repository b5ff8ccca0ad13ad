/*
 * Runs the content check on whole folders and on templates built in memory. A folder run reports
 * the loader's faults and the rule violations in one list; checkRules applies only the rules, with
 * no files involved. The tests compare the reported texts, so changed wording shows up here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CatalogFixture.h"
#include "data/ContentCheck.h"

namespace zr {
namespace {

using ::testing::UnorderedElementsAreArray;

std::vector<std::string> texts(const std::vector<ContentProblem>& problems) {
  std::vector<std::string> result;
  for (const auto& problem : problems) result.push_back(problem.entry + ": " + problem.message);
  return result;
}

TEST(ContentCheckTest, ShippedCatalogFollowsTheRules) {
  // Passing false keeps absent files out of the result; the default call on this same folder may
  // report them.
  EXPECT_THAT(texts(ContentCheck::run(sourceContentDir, false)), ::testing::IsEmpty());
}

TEST(ContentCheckTest, ShippedCatalogFindsEveryGeneratedFile) {
  if (!std::filesystem::exists(buildContentDir / "catalog.json") ||
      !std::filesystem::exists(buildContentDir / "sprites")) {
    // Without generated art there is nothing to check, so the test is skipped rather than failed.
    GTEST_SKIP() << "no generated content in " << buildContentDir;
  }
  EXPECT_THAT(texts(ContentCheck::run(buildContentDir)), ::testing::IsEmpty());
}

TEST(ContentCheckTest, SourceFolderWithoutArtReportsOnlyMissingFiles) {
  // The art is generated into the build, so the source folder may lack any referenced file.
  const auto problems = ContentCheck::run(sourceContentDir);
  for (const auto& problem : problems)
    EXPECT_THAT(problem.message, ::testing::StartsWith("missing file \"")) << problem.toString();
}

TEST(ContentCheckTest, BrokenCatalogNamesEveryProblem) {
  const auto problems = ContentCheck::run(fixturesDir / "broken");
  // The file's own 10 faults come first, then the 7 from the rules, making 17 in all.
  std::vector<std::string> expected = brokenCatalogFileFaults;
  expected.insert(expected.end(),
                  {
                      "players[0]: id 1 must equal its position 0",
                      "chapters[0]: has no levels",
                      "chapters[1]: an announced chapter (id -1) must be the last chapter",
                      "chapters[2]: id 5 must equal its position 2",
                      "chapters[2]: the last chapter cannot stay owned; place an announced chapter (id -1) after it",
                      "players: character 0 is missing",
                      "jetpacks: jetpack 0 is missing",
                  });
  EXPECT_THAT(texts(problems), UnorderedElementsAreArray(expected));
  // The list above is compared in any order; only here is a position fixed, with the bat ahead of
  // the bird.
  EXPECT_EQ(problems.front().toString(), (fixturesDir / "broken" / "catalog.json").string() +
                                             ": models.bat.shape: an \"Enemy\" shape must be solid, not a trigger");
}

// The loader throws for this folder, but the check turns that into a single ordinary problem.
TEST(ContentCheckTest, UnreadableCatalogIsOneProblem) {
  const auto problems = ContentCheck::run(fixturesDir / "not_json");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_THAT(problems[0].message, ::testing::StartsWith("is not valid JSON"));
}

TEST(ContentCheckTest, RulesOnTemplates) {
  // Builds a chapter with the given id and that many default levels.
  const auto chapter = [](int id, int levels) {
    ChapterTemplate result;
    result.id = id;
    result.levels.resize(static_cast<std::size_t>(levels));
    return result;
  };
  DataContainerTemplate catalog;
  catalog.players.resize(1);
  catalog.jetpacks.resize(1);
  catalog.jetpacks[0].id = 0;
  // Valid as it stands: ids 0 and 1 equal their positions, and the announced chapter is last.
  catalog.chapters = {chapter(0, 1), chapter(1, 2), chapter(-1, 1)};
  EXPECT_TRUE(ContentCheck::checkRules(catalog, "c.json").empty());

  // One wrong id breaks two rules: it differs from position 0, and no jetpack 0 is left.
  catalog.jetpacks[0].id = -1;  // a new jetpack's id
  // Zero itself is already too small, since the delay must be above 0.
  catalog.chapters[1].levels[1].minSpawnDelay = 0.0f;
  EXPECT_THAT(texts(ContentCheck::checkRules(catalog, "c.json")),
              UnorderedElementsAreArray({"jetpacks[0]: id -1 must equal its position 0",
                                         "chapters[1].levels[1]: \"minSpawnDelay\" must be above 0",
                                         "jetpacks: jetpack 0 is missing"}));
}

}  // namespace
}  // namespace zr

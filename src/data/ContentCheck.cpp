/*
 * Checks a content folder without creating real assets. run loads the catalog through
 * CatalogLoader with stub callbacks that return empty sprites and sounds, then passes the result
 * to checkRules for the rules that span entries or that the loader does not test. The loader's
 * problems come first in the returned list, followed by those of the rules. A catalog that cannot
 * be loaded yields a single problem, and no rules are checked.
 */
#include "data/ContentCheck.h"

#include <algorithm>

#include "data/CatalogError.h"
#include "data/CatalogLoader.h"
#include "data/ContentBounds.h"
#include "platform/assets/PngIo.h"
#include "platform/audio/SoundLength.h"

namespace zr {

namespace {

std::string entryOf(const char* list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// An empty list also gives false, so a catalog without players is reported as missing character 0.
template <typename Template>
bool hasIdZero(const std::vector<Template>& entries) {
  return std::any_of(entries.begin(), entries.end(), [](const Template& entry) { return entry.id == 0; });
}

}  // namespace

std::vector<ContentProblem> ContentCheck::run(const std::filesystem::path& dir, bool checkFiles) {
  CatalogAssets assets{
      [&dir, checkFiles](const std::string& path) {
        // Without file checks every path counts as present, so no missing files are reported and
        // the folder is read only for the catalog itself.
        return !checkFiles || std::filesystem::is_regular_file(dir / path);
      },
      [](const std::string&) { return SpriteRef{}; },
      [](const std::string&) { return AudioClipRef{}; },
      [](const ModelDescription& description) {
        // The name alone is enough: the loader still registers the model, so the references from
        // levels can be checked.
        return ObjectModel{description.name, {}};
      },
  };
  // Left unset, the fault checks are skipped by the loader, so pictures and sounds are decoded
  // only when files are to be checked.
  if (checkFiles) {
    // Only a file that decodes is a file the game can use.
    assets.pictureFault = [&dir](const std::string& path) {
      return loadPng(dir / path) ? std::string() : "\"" + path + "\" is not a readable PNG picture";
    };
    assets.soundFault = [&dir](const std::string& path) {
      return soundLengthSeconds(dir / path) ? std::string()
                                            : "\"" + path + "\" is not a readable WAV or Ogg Vorbis sound";
    };
  }
  try {
    Catalog catalog = CatalogLoader::load(dir, assets);
    auto rules = checkRules(catalog.dataContainer, (dir / CatalogLoader::fileName).string());
    catalog.problems.insert(catalog.problems.end(), rules.begin(), rules.end());
    return catalog.problems;
  } catch (const CatalogError& error) {
    return {error.problem};
  }
}

std::vector<ContentProblem> ContentCheck::checkRules(const DataContainerTemplate& catalog, const std::string& file) {
  std::vector<ContentProblem> problems;
  const auto problem = [&](std::string entry, std::string message) {
    problems.push_back({file, std::move(entry), std::move(message)});
  };
  const auto positive = [&](const std::string& entry, const char* name, double value) {
    if (value <= 0.0) problem(entry, std::string("\"") + name + "\" must be above 0");
  };
  const auto notNegative = [&](const std::string& entry, const char* name, double value) {
    if (value < 0.0) problem(entry, std::string("\"") + name + "\" must not be negative");
  };
  const auto within = [&](const std::string& entry, const char* name, double value, const ContentBound& bound) {
    if (!bound.holds(value)) problem(entry, bound.problem(name));
  };
  // Ids have to match list positions, which also rules out duplicates: id 3 at index 2 is reported
  // as "id 3 must equal its position 2".
  const auto idIsPosition = [&](const std::string& entry, int id, std::size_t index) {
    if (id != static_cast<int>(index))
      problem(entry, "id " + std::to_string(id) + " must equal its position " + std::to_string(index));
  };

  for (std::size_t i = 0; i < catalog.players.size(); ++i) {
    const auto& player = catalog.players[i];
    idIsPosition(entryOf("players", i), player.id, i);
    // The loader replaces an out-of-range value by its default and reports it, so for a loaded
    // catalog this tests the value that was kept.
    within(entryOf("players", i), "mass", player.mass, ContentBounds::mass);
    notNegative(entryOf("players", i), "cost", player.cost);
  }
  for (std::size_t i = 0; i < catalog.jetpacks.size(); ++i) {
    const auto& jetpack = catalog.jetpacks[i];
    idIsPosition(entryOf("jetpacks", i), jetpack.id, i);
    within(entryOf("jetpacks", i), "accelaration", jetpack.accelaration, ContentBounds::accelaration);
    within(entryOf("jetpacks", i), "maxSpeed", jetpack.maxSpeed, ContentBounds::maxSpeed);
    notNegative(entryOf("jetpacks", i), "cost", jetpack.cost);
  }
  // The 0 for an empty list only avoids wrapping below zero; the loop does not run then, and the
  // later use of last tests for empty first.
  const std::size_t last = catalog.chapters.empty() ? 0 : catalog.chapters.size() - 1;
  for (std::size_t i = 0; i < catalog.chapters.size(); ++i) {
    const auto& chapter = catalog.chapters[i];
    const std::string entry = entryOf("chapters", i);
    // An announced chapter is exempt from the position rule, but only the final place is allowed,
    // so the ids before it run 0, 1, 2 without a gap.
    if (chapter.id == -1) {
      if (i != last) problem(entry, "an announced chapter (id -1) must be the last chapter");
    } else {
      idIsPosition(entry, chapter.id, i);
    }
    notNegative(entry, "cost", chapter.cost);
    if (chapter.levels.empty()) problem(entry, "has no levels");
    for (std::size_t k = 0; k < chapter.levels.size(); ++k) {
      const auto& level = chapter.levels[k];
      const std::string levelEntry = entry + "." + entryOf("levels", k);
      // Zero is refused for the length and both delays, while a reduction of 0 is allowed and
      // simply keeps the delay from shrinking.
      positive(levelEntry, "levelLength", level.levelLength);
      positive(levelEntry, "defaultSpawnDelay", level.defaultSpawnDelay);
      positive(levelEntry, "minSpawnDelay", level.minSpawnDelay);
      notNegative(levelEntry, "spawnTimeReduce", level.spawnTimeReduce);
    }
  }
  // Together with the test in the loop this demands exactly one announced chapter, at the end: ids
  // 0, 1, -1 pass, while 0, 1 is reported at "chapters[1]".
  if (!catalog.chapters.empty() && catalog.chapters[last].id != -1) {
    problem(entryOf("chapters", last),
            "the last chapter cannot stay owned; place an announced chapter (id -1) after it");
  }
  if (!hasIdZero(catalog.players)) problem("players", "character 0 is missing");
  if (!hasIdZero(catalog.jetpacks)) problem("jetpacks", "jetpack 0 is missing");
  if (!hasIdZero(catalog.chapters)) problem("chapters", "chapter 0 is missing");
  return problems;
}

}  // namespace zr

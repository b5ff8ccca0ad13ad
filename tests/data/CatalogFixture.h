#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/CatalogAssets.h"

namespace zr {

inline const std::filesystem::path sourceContentDir = ZR_TEST_SOURCE_CONTENT_DIR;
inline const std::filesystem::path buildContentDir = ZR_TEST_BUILD_CONTENT_DIR;
inline const std::filesystem::path fixturesDir = ZR_TEST_FIXTURES_DIR;

/// The faults of the file fixtures/broken/catalog.json itself, as "entry: message" (with
/// sprites/nowhere.png missing), before the rules on the loaded catalog are applied.
inline const std::vector<std::string> brokenCatalogFileFaults = {
    "models.bird.shape: a box needs \"size\": [width, height], each between 0.05 and 20",
    "models.bat.shape: an \"Enemy\" shape must be solid, not a trigger",
    "players[0]: unknown member \"mas\"",
    "players[0]: \"mass\" must be between 1 and 10000",
    "chapters[1].title: missing file \"sprites/nowhere.png\"",
    "chapters[1].levels[0].mainBackground: path \"../outside.png\" leaves the content folder",
    "chapters[1].levels[0].enemys[1]: unknown model \"ghost\"",
    "chapters[1]: \"scoreboardPrimaryColor\" must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"blue\"",
    "chapters[2].levels[0]: missing \"id\"",
    "chapters[2].levels[0]: \"levelLength\" must be an integer",
};

/// Assets that record every request instead of loading: each path gets its own empty sprite or
/// clip, and each model description is kept.
struct RecordingAssets {
  std::set<std::string> missing;
  std::vector<std::string> requested;
  std::map<std::string, SpriteRef> spritesByPath;
  std::vector<ModelDescription> descriptions;

  CatalogAssets assets() {
    return {
        [this](const std::string& path) { return missing.count(path) == 0; },
        [this](const std::string& path) {
          requested.push_back(path);
          auto& sprite = spritesByPath[path];
          if (!sprite) sprite = std::make_shared<Sprite>();
          return sprite;
        },
        [this](const std::string& path) {
          requested.push_back(path);
          auto clip = std::make_shared<AudioClip>();
          clip->name = path;
          return clip;
        },
        [this](const ModelDescription& description) {
          descriptions.push_back(description);
          return ObjectModel{description.name, {}};
        },
    };
  }
};

}  // namespace zr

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

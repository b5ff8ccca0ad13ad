#pragma once

#include <filesystem>

#include "data/Catalog.h"
#include "data/CatalogAssets.h"

namespace zr {

/// Reads the content catalog (catalog.json in the content folder).
///
/// Layout: "players", "jetpacks" and "chapters" arrays of the template fields (sprites and sounds
/// as content-relative paths, colours as "#RRGGBB" or "#RRGGBBAA", a level's "enemys" and
/// "backgroundObjects" as names of "models"), a "models" object of object-model descriptions,
/// and "sprites" / "sounds" objects naming the files screens use directly.
class CatalogLoader {
 public:
  static constexpr const char* fileName = "catalog.json";
  /// World sprites are drawn at this many pixels per world unit.
  static constexpr float pixelsPerUnit = 8.0f;

  /// Loads contentDir/catalog.json. Throws CatalogError when the file cannot be read or is not a
  /// JSON object. A faulty entry or member is reported in Catalog::problems and keeps its
  /// template default; a missing file is reported and still handed to assets (which gives the
  /// fallback); a path leading outside the content folder is reported and never opened.
  static Catalog load(const std::filesystem::path& contentDir, const CatalogAssets& assets);
};

}  // namespace zr

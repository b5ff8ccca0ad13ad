#pragma once

#include <functional>
#include <string>

#include "data/ModelDescription.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ObjectModel.h"

namespace zr {

class AssetCache;

using ModelBuilder = std::function<ObjectModel(const ModelDescription&)>;

/// How the catalog loader turns file references into assets. Paths are relative to the content
/// folder and already checked to stay inside it.
struct CatalogAssets {
  std::function<bool(const std::string& path)> exists;
  std::function<SpriteRef(const std::string& path)> sprite;
  std::function<AudioClipRef(const std::string& path)> sound;
  ModelBuilder buildModel;
  /// Optional deeper checks of files that exist: what is wrong with the picture or sound at path,
  /// or an empty text when it decodes. The content check sets them; the game decodes on load.
  std::function<std::string(const std::string& path)> pictureFault = nullptr;
  std::function<std::string(const std::string& path)> soundFault = nullptr;

  /// Loads through the game's asset cache (world sprites at CatalogLoader::pixelsPerUnit).
  static CatalogAssets fromCache(AssetCache& cache, ModelBuilder builder);
};

}  // namespace zr

/*
 * Binds the loader's asset callbacks to a cache captured by reference, which must outlive the
 * returned object; both fault checks stay unset.
 */
#include "data/CatalogAssets.h"

#include "data/CatalogLoader.h"
#include "platform/assets/AssetCache.h"

namespace zr {

CatalogAssets CatalogAssets::fromCache(AssetCache& cache, ModelBuilder builder) {
  return {
      [&cache](const std::string& path) { return cache.exists(path); },
      [&cache](const std::string& path) { return cache.sprite(path, CatalogLoader::pixelsPerUnit); },
      [&cache](const std::string& path) { return cache.clip(path); },
      std::move(builder),
  };
}

}  // namespace zr

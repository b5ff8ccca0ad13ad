#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "support/TestServices.h"

namespace zr::test {

/// The service set a scene needs: the shared fake set, with scenes made on demand.
class RenderServices {
 public:
  explicit RenderServices(std::filesystem::path contentRoot = ".") : env(1.0 / 60.0, 1, std::move(contentRoot)) {}

  Services& services() { return env.services; }
  std::unique_ptr<Scene> makeScene() { return std::make_unique<Scene>(env.services, 0); }

 private:
  TestServices env;

 public:
  Log& log = env.log;
  AudioDevice& audio = env.audio;
  AssetCache& assets = env.host.assets;
};

/// A texture whose pixels are all different: red = x * 40, green = y * 40, blue = 200, opaque.
inline std::shared_ptr<Texture> gradientTexture(int width, int height) {
  auto t = std::make_shared<Texture>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      t->fill(x, y, 1, 1, {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 40), 200, 255});
  return t;
}

inline std::shared_ptr<Texture> solidTexture(Color32 colour, int width = 2, int height = 2) {
  auto t = std::make_shared<Texture>(width, height);
  t->fill(0, 0, width, height, colour);
  return t;
}

}  // namespace zr::test

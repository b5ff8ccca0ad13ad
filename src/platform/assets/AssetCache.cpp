/*
 * Turns content paths into shared textures, sprites and clips. A lookup tries its map first, then
 * checks the path and loads the file, and stores the outcome under a text key. Sprites draw on the
 * texture map, so sprites that differ only in scale or pivot share one set of pixels.
 */
#include "platform/assets/AssetCache.h"

#include "platform/assets/PngIo.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

namespace zr {

namespace {

// Squares are two pixels wide: (0,0) gives 0 + 0 and is magenta, (2,0) gives 1 + 0 and is black,
// (2,2) gives 1 + 1 and is magenta again.
std::shared_ptr<Texture> makeChecker() {
  constexpr int size = 8;
  auto texture = std::make_shared<Texture>(size, size);
  const Color32 magenta{255, 0, 255, 255}, black{0, 0, 0, 255};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) texture->fill(x, y, 1, 1, ((x / 2 + y / 2) % 2 == 0) ? magenta : black);
  return texture;
}

}  // namespace

AssetCache::AssetCache(Log& log, AudioDevice& audio, std::filesystem::path contentRoot)
    : log(log), audio(audio), contentRoot(std::move(contentRoot)) {}

void AssetCache::setRoot(std::filesystem::path path) {
  contentRoot = std::move(path);
  // Keys hold only the relative path, so an old entry would answer for a file of the new root. The
  // generated fallback depends on no root and stays.
  textures.clear();
  sprites.clear();
  clips.clear();
}

// Checks the path by its text alone, part by part: "a/../b" is refused although it would end up
// inside the root.
std::optional<std::filesystem::path> AssetCache::resolve(std::string_view path) const {
  const std::filesystem::path relative(path);
  if (path.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    return std::nullopt;
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  return contentRoot / relative;
}

bool AssetCache::exists(std::string_view path) const {
  const auto full = resolve(path);
  // With an error code passed in, a file system error reads as false instead of throwing.
  std::error_code error;
  return full && std::filesystem::is_regular_file(*full, error);
}

SpriteRef AssetCache::fallbackSprite() {
  if (!fallback) fallback = Sprite::create(makeChecker());
  return fallback;
}

std::shared_ptr<Texture> AssetCache::texture(std::string_view path) {
  const std::string key(path);
  if (const auto it = textures.find(key); it != textures.end()) return it->second;
  std::shared_ptr<Texture> loaded;
  if (const auto full = resolve(path)) {
    if (auto picture = loadPng(*full)) loaded = std::make_shared<Texture>(std::move(*picture));
    if (!loaded) log.warning("Could not load picture " + key);
  } else {
    log.warning("Picture path leaves the content folder: " + key);
  }
  // Failures are remembered too, so each bad path is reported once.
  textures.emplace(key, loaded);
  return loaded;
}

SpriteRef AssetCache::sprite(std::string_view path, float pixelsPerUnit, Vec2 pivot) {
  // The key takes the scale as requested, before any correction below, so a bad scale warns once
  // and is then answered from the map.
  std::string key(path);
  key += '|';
  appendNumber(key, pixelsPerUnit);
  key += '|';
  appendNumber(key, pivot.x);
  key += '|';
  appendNumber(key, pivot.y);
  if (const auto it = sprites.find(key); it != sprites.end()) return it->second;

  // Written as a negated comparison so that NaN is caught along with zero and negative values.
  if (!(pixelsPerUnit > 0.0f)) {
    log.warning("Picture " + std::string(path) + " needs a positive pixels per unit; using 100");
    pixelsPerUnit = 100.0f;
  }
  std::shared_ptr<Texture> picture = texture(path);
  if (!picture) picture = fallbackSprite()->texture;
  SpriteRef created = Sprite::create(std::move(picture), pivot, pixelsPerUnit);
  sprites.emplace(std::move(key), created);
  return created;
}

AudioClipRef AssetCache::clip(std::string_view path) {
  const std::string key(path);
  if (const auto it = clips.find(key); it != clips.end()) return it->second;
  AudioClipRef loaded;
  if (const auto full = resolve(path)) {
    loaded = audio.loadClip(*full);
    if (!loaded) log.warning("Could not load sound " + key);
  } else {
    log.warning("Sound path leaves the content folder: " + key);
  }
  // A null clip is stored too, which keeps later requests from loading and warning again.
  clips.emplace(key, loaded);
  return loaded;
}

}  // namespace zr

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"

namespace zr {

class Log;
class AudioDevice;

/// Loads content files once and shares them: PNG pictures as sprites, WAV files as clips.
/// Paths are relative to the content root and may not leave it (no absolute paths, no "..").
/// Failures never stop the game: a missing picture logs a warning and gives the visible fallback
/// sprite, a missing sound logs a warning and gives no clip. Each bad path is reported once.
class AssetCache {
 public:
  AssetCache(Log& log, AudioDevice& audio, std::filesystem::path contentRoot);

  const std::filesystem::path& root() const { return contentRoot; }
  /// Switches to another content folder; everything cached so far is forgotten.
  void setRoot(std::filesystem::path path);
  /// True when the file exists under the content root.
  bool exists(std::string_view path) const;

  /// Sprite of a whole PNG file (point-filtered), cached by path, pivot and scale. Sprites of
  /// one file share its texture.
  SpriteRef sprite(std::string_view path, float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});
  /// Clip of a WAV file, cached by path; nullptr when it cannot be loaded.
  AudioClipRef clip(std::string_view path);
  /// The magenta-and-black checker shown in place of a missing picture.
  SpriteRef fallbackSprite();

 private:
  // The full path of a content path, or empty when it would leave the content root.
  std::optional<std::filesystem::path> resolve(std::string_view path) const;
  // The picture of a PNG file, loaded once; nullptr when it cannot be read (reported once).
  std::shared_ptr<Texture> texture(std::string_view path);

  Log& log;
  AudioDevice& audio;
  std::filesystem::path contentRoot;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
  std::unordered_map<std::string, SpriteRef> sprites;
  std::unordered_map<std::string, AudioClipRef> clips;
  SpriteRef fallback;
};

}  // namespace zr

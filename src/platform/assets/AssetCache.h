#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"

namespace zr {

class Log;
class AudioDevice;

/// Loads content files once and shares them: PNG pictures as sprites, WAV files as clips.
/// Paths are relative to the content root. Failures never stop the game: a missing picture
/// logs a warning and gives the visible fallback sprite, a missing sound logs a warning and
/// gives no clip.
class AssetCache {
 public:
  AssetCache(Log& log, AudioDevice& audio, std::filesystem::path contentRoot);

  const std::filesystem::path& root() const { return contentRoot; }
  void setRoot(std::filesystem::path path) { contentRoot = std::move(path); }
  /// True when the file exists under the content root.
  bool exists(std::string_view path) const;

  /// Sprite of a whole PNG file (point-filtered), cached by path, pivot and scale.
  SpriteRef sprite(std::string_view path, float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});
  /// Clip of a WAV file, cached by path; nullptr when it cannot be loaded.
  AudioClipRef clip(std::string_view path);
  /// The magenta-and-black checker shown in place of a missing picture.
  SpriteRef fallbackSprite();

 private:
  Log& log;
  AudioDevice& audio;
  std::filesystem::path contentRoot;
  std::unordered_map<std::string, SpriteRef> sprites;
  std::unordered_map<std::string, AudioClipRef> clips;
  SpriteRef fallback;
};

}  // namespace zr

#pragma once

#include <filesystem>
#include <optional>

namespace zr {

/// Playing time in seconds of a WAV or Ogg Vorbis file, the two sound formats the game plays;
/// nullopt when the file cannot be read or decoded as either. Reads through SDL's file API.
std::optional<float> soundLengthSeconds(const std::filesystem::path& path);

}  // namespace zr

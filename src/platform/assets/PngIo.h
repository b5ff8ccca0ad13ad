#pragma once

#include <filesystem>
#include <optional>

#include "platform/render/Texture.h"

namespace zr {

/// Reads a PNG file as RGBA8 in the engine's row order (row 0 at the bottom);
/// empty when the file is missing or not a readable picture.
std::optional<Texture> loadPng(const std::filesystem::path& path);

/// Writes the texture as an RGBA PNG (top row first in the file); false when it cannot be written.
bool savePng(const Texture& texture, const std::filesystem::path& path);

}  // namespace zr

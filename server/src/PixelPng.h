#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zr {

/// Encodes RGBA8 pixels (rows top first) as an uncompressed PNG: the board's pixel pictures are
/// a few dozen pixels, so compression would buy nothing.
std::string encodePng(int width, int height, const std::vector<std::uint32_t>& rgba);

}  // namespace zr

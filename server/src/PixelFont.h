#pragma once

#include <string_view>

namespace zr {

/// The game's bitmap font as a TrueType file, generated at build time, served to the web boards.
std::string_view pixelFontFile();

}  // namespace zr

#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

/// A decoded pixel map: RGBA8 pixels, rows top to bottom.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// Bad pixel-map text; `line` is 1-based, 0 when the problem is the whole file.
class PixelMapError : public std::runtime_error {
 public:
  PixelMapError(int line, const std::string& message) : std::runtime_error(message), lineNumber(line) {}
  int line() const { return lineNumber; }

 private:
  int lineNumber = 0;
};

/// Parses the text format: palette lines `c RRGGBB` / `c RRGGBBAA` (`.` is transparent unless redefined,
/// lines starting with `//` are comments), a blank line or `---`, then one character per pixel per row.
/// Throws PixelMapError with the offending line.
PixelImage parsePixelMap(std::string_view text);

/// Encodes an image as PNG bytes.
std::vector<std::uint8_t> encodePng(const PixelImage& image);

/// Lays images out in a grid, each scaled by `scale` (nearest), on a checker-free background colour.
PixelImage makeContactSheet(const std::vector<PixelImage>& images, int scale, int columns,
                            std::uint32_t backgroundRgba);

}  // namespace zr

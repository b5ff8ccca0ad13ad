#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace zr {

enum class FilterMode { Point, Bilinear };

/// RGBA8 picture in memory. Row 0 is the bottom row (y grows upwards), as textures are addressed
/// in the engine. Backends that cache a GPU copy compare version() to notice changes.
class Texture {
 public:
  Texture(int width, int height);

  int width() const { return w; }
  int height() const { return h; }
  FilterMode filterMode() const { return filter; }
  void setFilterMode(FilterMode mode) { filter = mode; }

  /// Copies a block of pixels (row-major, bottom row first) into the rectangle at (x, y).
  void setPixels(int x, int y, int blockWidth, int blockHeight, const Color32* pixels);
  /// Fills a rectangle with one colour.
  void fill(int x, int y, int blockWidth, int blockHeight, Color32 colour);
  Color32 pixel(int x, int y) const {
    return data[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
  }
  const std::vector<Color32>& pixels() const { return data; }
  std::vector<Color32>& mutablePixels() { return data; }

  /// Publishes the pixel changes made since the last apply (one upload for backends with a GPU copy).
  void apply() { ++revision; }
  std::uint64_t version() const { return revision; }

 private:
  int w;
  int h;
  FilterMode filter = FilterMode::Point;
  std::vector<Color32> data;
  std::uint64_t revision = 1;
};

}  // namespace zr

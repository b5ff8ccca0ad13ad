/*
 * Stores a picture as one row-major array and clips block writes to its edges, dropping what falls
 * outside. Writing does not change the version; callers do that with apply().
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zr {

// Negative sizes become 0. w and h are declared before data, so they are already set when its
// length is computed.
Texture::Texture(int width, int height)
    : w(std::max(width, 0)), h(std::max(height, 0)), data(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}

void Texture::setPixels(int x, int y, int blockWidth, int blockHeight, const Color32* pixels) {
  for (int row = 0; row < blockHeight; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= h) continue;
    const int x0 = std::max(x, 0), x1 = std::min(x + blockWidth, w);
    if (x0 >= x1) continue;
    // The source keeps its full row stride: x = -2 with blockWidth 5 skips two source pixels and
    // copies up to three.
    std::copy(pixels + row * blockWidth + (x0 - x), pixels + row * blockWidth + (x1 - x),
              data.begin() + static_cast<std::ptrdiff_t>(ty) * w + x0);
  }
}

void Texture::fill(int x, int y, int blockWidth, int blockHeight, Color32 colour) {
  const int x0 = std::max(x, 0), x1 = std::min(x + blockWidth, w);
  const int y0 = std::max(y, 0), y1 = std::min(y + blockHeight, h);
  if (x0 >= x1 || y0 >= y1) return;
  // Whole 32-bit words: a fill of the four-byte struct compiles to byte stores.
  std::uint32_t word = 0;
  std::memcpy(&word, &colour, sizeof word);
  for (int ty = y0; ty < y1; ++ty) {
    Color32* row = data.data() + static_cast<std::ptrdiff_t>(ty) * w;
    for (int tx = x0; tx < x1; ++tx) std::memcpy(static_cast<void*>(row + tx), &word, sizeof word);
  }
}

}  // namespace zr

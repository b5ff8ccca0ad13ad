/*
 * Converts between PNG files and textures through the stb image libraries. Both directions reverse
 * the row order, because the file starts with the top row and a texture with the bottom one.
 */
#include "platform/assets/PngIo.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "platform/assets/ContentFile.h"

namespace zr {

namespace {

// Lets unique_ptr release the decoded pixels on each way out of loadPng.
struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

}  // namespace

std::optional<Texture> loadPng(const std::filesystem::path& path) {
  const auto bytes = readContentFile(path);
  // The decoder takes the length as an int, so a larger file is refused before the cast could
  // change its size.
  if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  int width = 0, height = 0, channels = 0;
  // The final 4 asks for four channels whatever the file holds, which makes a row exactly width
  // Color32 values.
  const std::unique_ptr<stbi_uc, StbFree> data(stbi_load_from_memory(
      reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()), &width, &height, &channels, 4));
  if (!data || width <= 0 || height <= 0) return std::nullopt;
  Texture texture(width, height);
  // PNG rows run top to bottom; textures run bottom to top.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Color32);
  // With height 3, file row 0 lands in texture row 2, row 1 stays, and row 2 lands in row 0.
  for (int row = 0; row < height; ++row)
    std::memcpy(texture.mutablePixels().data() + static_cast<std::ptrdiff_t>(height - 1 - row) * width,
                data.get() + static_cast<std::size_t>(row) * rowBytes, rowBytes);
  return texture;
}

bool savePng(const Texture& texture, const std::filesystem::path& path) {
  const int width = texture.width(), height = texture.height();
  if (width <= 0 || height <= 0) return false;
  std::vector<Color32> topDown(texture.pixels().size());
  for (int row = 0; row < height; ++row) {
    const auto from = texture.pixels().begin() + static_cast<std::ptrdiff_t>(height - 1 - row) * width;
    std::copy(from, from + width, topDown.begin() + static_cast<std::ptrdiff_t>(row) * width);
  }
  return stbi_write_png(path.c_str(), width, height, 4, topDown.data(), width * 4) != 0;
}

}  // namespace zr

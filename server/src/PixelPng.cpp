/*
 * Builds a PNG in memory: pixels become rows of raw bytes, these are wrapped in a zlib stream
 * without compression, and the result goes out as the header, data and end chunks, in that order.
 * `rgba` must hold at least width times height pixels, row by row.
 */
#include "PixelPng.h"

#include <algorithm>
#include <array>

namespace zr {

namespace {

std::uint32_t crc32(const std::string& bytes, std::size_t from) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i)
    c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Writes the highest byte first, as PNG requires; a pixel therefore carries red in its top byte
// and alpha in its lowest.
void put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFFu));
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  // The checksum starts here because it covers the type and the data but not the length.
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  put32(out, crc32(out, start));
}

}  // namespace

std::string encodePng(int width, int height, const std::vector<std::uint32_t>& rgba) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < width; ++x) put32(raw, rgba[static_cast<std::size_t>(y * width + x)]);
  }
  // zlib stream of stored deflate blocks (at most 65535 bytes each) with its Adler-32.
  std::string z{"\x78\x01", 2};
  // Each block is a final flag, the length with its low byte first, the inverted length, then the
  // data. An 8x8 picture gives 8 * 33 = 264 bytes, so one block with 08 01 F7 FE. Empty input
  // still needs one final block.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
    z.push_back(at + length >= raw.size() ? 1 : 0);
    z.push_back(static_cast<char>(length & 0xFFu));
    z.push_back(static_cast<char>(length >> 8));
    z.push_back(static_cast<char>(~length & 0xFFu));
    z.push_back(static_cast<char>((~length >> 8) & 0xFFu));
    z.append(raw, at, length);
    if (raw.empty()) break;
  }
  std::uint32_t a = 1, b = 0;
  for (const char c : raw) {
    // Reducing at each step keeps both sums below 65536, so they fit in 16 bits each.
    a = (a + static_cast<unsigned char>(c)) % 65521u;
    b = (b + a) % 65521u;
  }
  put32(z, (b << 16) | a);

  std::string png{"\x89PNG\r\n\x1a\n", 8};
  std::string header;
  put32(header, static_cast<std::uint32_t>(width));
  put32(header, static_cast<std::uint32_t>(height));
  // The explicit length is needed because the literal contains zero bytes.
  header += std::string{"\x08\x06\x00\x00\x00", 5};  // 8 bits, RGBA, deflate, no filter, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", "");
  return png;
}

}  // namespace zr

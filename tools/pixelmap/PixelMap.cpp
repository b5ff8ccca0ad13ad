/*
 * Turns pixel-map text into RGBA images, arranges images in a grid and encodes them as PNG. The
 * parser cuts the text into lines, fills a colour table indexed by byte from the palette lines,
 * then replaces each byte of the picture rows with its table entry. Its errors carry the 1-based
 * line at which reading stopped. The grid and the encoder work on plain images, so a finished grid
 * can be encoded like a parsed picture. All of them rely on tightly packed rows, four bytes per
 * pixel and no padding.
 */
#include "pixelmap/PixelMap.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <optional>

namespace zr {
namespace {

// An empty result keeps a bad character apart from the valid digit 0.
std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The flag is needed because fully transparent black is a legal colour and looks the same as an
// unused entry.
struct Colour {
  std::array<std::uint8_t, 4> rgba{0, 0, 0, 0};
  bool defined = false;
};

// Splits on '\n', dropping a trailing '\r' so files edited on Windows still parse.
std::vector<std::string_view> splitLines(std::string_view text) {
  // The views point into the caller's text, which must outlive them.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Using <= lets empty text yield one empty line, and lets a final newline yield one that is
  // removed below.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  // A final newline does not open another line.
  if (!lines.empty() && lines.back().empty() && !text.empty() && text.back() == '\n') lines.pop_back();
  return lines;
}

Colour parsePaletteLine(std::string_view line, int lineNo) {
  // The length test comes first and guards the reads of line[0] and line[1].
  if (line.size() < 3 || line[1] != ' ') {
    throw PixelMapError(lineNo, "palette line must be 'c RRGGBB' or 'c RRGGBBAA'");
  }
  char key = line[0];
  if (key == ' ' || key == '\t') throw PixelMapError(lineNo, "palette character must not be whitespace");
  std::string_view hex = line.substr(2);
  // An even length also guarantees that hex[i + 1] exists in the loop below.
  if (hex.size() != 6 && hex.size() != 8) {
    throw PixelMapError(
        lineNo, "colour of '" + std::string(1, key) + "' must have 6 or 8 hex digits, got '" + std::string(hex) + "'");
  }
  Colour colour;
  // Six digits leave the colour opaque. With eight, the last pair overwrites this value.
  colour.rgba[3] = 255;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    auto hi = hexDigit(hex[i]);
    auto lo = hexDigit(hex[i + 1]);
    if (!hi || !lo) throw PixelMapError(lineNo, "bad hex digit in colour '" + std::string(hex) + "'");
    // For example, "80" gives 8 * 16 + 0 = 128.
    colour.rgba[i / 2] = static_cast<std::uint8_t>(*hi * 16 + *lo);
  }
  colour.defined = true;
  return colour;
}

}  // namespace

PixelImage parsePixelMap(std::string_view text) {
  // Indexing by unsigned char keeps bytes above 127 from becoming negative. A pixel is one byte,
  // so a multi-byte UTF-8 character would count as several.
  std::array<Colour, 256> palette{};
  palette[static_cast<unsigned char>('.')].defined = true;  // transparent by default

  std::vector<std::string_view> lines = splitLines(text);
  // Shared by both stages: once the palette loop has stepped past the separator, this is the index
  // of the first picture row.
  std::size_t i = 0;
  bool separated = false;
  // Holds the defining line, or 0 for none. The built-in '.' stays at 0, so a palette line may
  // redefine it once.
  std::vector<int> definedAt(256, 0);
  for (; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    int lineNo = static_cast<int>(i) + 1;
    if (line.empty() || line == "---") {
      separated = true;
      ++i;
      break;
    }
    // Comments are skipped in the palette alone; in the picture "//" is two pixels. A colour for
    // '/' still works, as its line has a space in second place.
    if (line.starts_with("//")) continue;
    Colour colour = parsePaletteLine(line, lineNo);
    auto key = static_cast<unsigned char>(line[0]);
    if (definedAt[key] != 0) {
      throw PixelMapError(
          lineNo, "colour '" + std::string(1, line[0]) + "' already defined on line " + std::to_string(definedAt[key]));
    }
    definedAt[key] = lineNo;
    palette[key] = colour;
  }
  if (!separated) throw PixelMapError(static_cast<int>(lines.size()), "missing blank line or '---' after the palette");

  // Trailing blank lines are tolerated; blank lines inside the picture are not.
  std::size_t last = lines.size();
  while (last > i && lines[last - 1].empty()) --last;
  if (last == i) throw PixelMapError(static_cast<int>(i), "no pixel rows after the palette");

  PixelImage image;
  // The first row sets the width that all later rows must match.
  image.width = static_cast<int>(lines[i].size());
  image.height = static_cast<int>(last - i);
  image.rgba.reserve(static_cast<std::size_t>(image.width * image.height * 4));
  for (std::size_t r = i; r < last; ++r) {
    std::string_view row = lines[r];
    int lineNo = static_cast<int>(r) + 1;
    if (static_cast<int>(row.size()) != image.width) {
      throw PixelMapError(
          lineNo, "row is " + std::to_string(row.size()) + " pixels wide, expected " + std::to_string(image.width));
    }
    for (std::size_t c = 0; c < row.size(); ++c) {
      const Colour& colour = palette[static_cast<unsigned char>(row[c])];
      if (!colour.defined) {
        throw PixelMapError(lineNo, "column " + std::to_string(c + 1) + ": character '" + std::string(1, row[c]) +
                                        "' is not in the palette");
      }
      image.rgba.insert(image.rgba.end(), colour.rgba.begin(), colour.rgba.end());
    }
  }
  return image;
}

std::vector<std::uint8_t> encodePng(const PixelImage& image) {
  std::vector<std::uint8_t> bytes;
  // Captures nothing, so that it converts to the plain function pointer stb expects; the vector
  // travels through the context argument. It appends because the data may come in several pieces.
  auto sink = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* begin = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
  };
  if (stbi_write_png_to_func(sink, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    throw std::runtime_error("PNG encoding failed");
  }
  return bytes;
}

PixelImage makeContactSheet(const std::vector<PixelImage>& images, int scale, int columns,
                            std::uint32_t backgroundRgba) {
  const int gap = 4 * scale;
  // Must come before the divisions by columns below.
  columns = std::max(1, columns);
  int cellW = 0;
  std::vector<int> rowHeights;
  for (std::size_t k = 0; k < images.size(); ++k) {
    cellW = std::max(cellW, images[k].width * scale);
    std::size_t row = k / static_cast<std::size_t>(columns);
    // The row index grows by at most one per image, so a single push is enough.
    if (row >= rowHeights.size()) rowHeights.push_back(0);
    rowHeights[row] = std::max(rowHeights[row], images[k].height * scale);
  }
  PixelImage sheet;
  // Three images with eight columns allowed give a sheet three cells wide. No images still give
  // one empty column.
  int cols = std::min(columns, std::max(1, static_cast<int>(images.size())));
  // With scale 2, two columns and 32-pixel cells: 8 + 2 * (32 + 8) = 88.
  sheet.width = gap + cols * (cellW + gap);
  sheet.height = gap;
  for (int h : rowHeights) sheet.height += h + gap;
  // The colour is packed as 0xRRGGBBAA, and each cast keeps the low eight bits.
  std::array<std::uint8_t, 4> bg{
      static_cast<std::uint8_t>(backgroundRgba >> 24), static_cast<std::uint8_t>(backgroundRgba >> 16),
      static_cast<std::uint8_t>(backgroundRgba >> 8), static_cast<std::uint8_t>(backgroundRgba)};
  sheet.rgba.resize(static_cast<std::size_t>(sheet.width * sheet.height * 4));
  for (std::size_t p = 0; p < sheet.rgba.size(); p += 4)
    std::copy(bg.begin(), bg.end(), sheet.rgba.begin() + static_cast<std::ptrdiff_t>(p));

  int y0 = gap;
  for (std::size_t k = 0; k < images.size(); ++k) {
    int col = static_cast<int>(k % static_cast<std::size_t>(columns));
    std::size_t row = k / static_cast<std::size_t>(columns);
    // Moves down by the finished row's own height. Excluding k == 0 avoids reading a row before
    // the first.
    if (col == 0 && k != 0) y0 += rowHeights[row - 1] + gap;
    int x0 = gap + col * (cellW + gap);
    const PixelImage& img = images[k];
    for (int y = 0; y < img.height * scale; ++y) {
      for (int x = 0; x < img.width * scale; ++x) {
        // Integer division repeats source pixels: at scale 3, output rows 0 to 2 read source row 0
        // and row 3 reads row 1.
        const std::uint8_t* src = &img.rgba[static_cast<std::size_t>(((y / scale) * img.width + x / scale) * 4)];
        std::uint8_t* dst = &sheet.rgba[static_cast<std::size_t>(((y0 + y) * sheet.width + x0 + x) * 4)];
        // Alpha-blend over the background so translucent pixels show as they would in game.
        for (int ch = 0; ch < 3; ++ch) {
          // For example, 200 at alpha 128 over 100 gives (25600 + 12700) / 255 = 150.
          dst[ch] = static_cast<std::uint8_t>((src[ch] * src[3] + dst[ch] * (255 - src[3])) / 255);
        }
        dst[3] = 255;
      }
    }
  }
  return sheet;
}

}  // namespace zr

// Build tool: turns the game's bitmap font into a TrueType file for the web boards, so the pages
// use the same letters as the game. Each ink pixel row run becomes one square-cornered contour.
// Usage: zr_pixel_font_export OUTPUT.cpp   (writes a C++ source that holds the font bytes)
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/BitmapFont.h"

namespace {

constexpr int unit = 128;  // font units per font pixel
constexpr int unitsPerEm = zr::BitmapFont::glyphHeight * unit;
constexpr int ascent = zr::BitmapFont::glyphHeight * unit;  // one pixel of room above the capitals
constexpr int descent = unit;
constexpr int advanceWidth = zr::BitmapFont::advance * unit;

class Bytes {
 public:
  void u8(unsigned v) { data.push_back(static_cast<char>(v & 0xFFu)); }
  void u16(unsigned v) {
    u8(v >> 8);
    u8(v);
  }
  void s16(int v) { u16(static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)))); }
  void u32(std::uint32_t v) {
    u16(v >> 16);
    u16(v & 0xFFFFu);
  }
  void tag(const char* t) { data.append(t, 4); }
  void pad4() {
    while (data.size() % 4 != 0) u8(0);
  }
  void append(const Bytes& other) { data += other.data; }
  void put32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) data[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFFu);
  }
  std::size_t size() const { return data.size(); }
  std::string data;
};

std::uint32_t checksum(const std::string& bytes) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const unsigned char c = i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0;
      word = (word << 8) | c;
    }
    sum += word;
  }
  return sum;
}

struct Rect {
  int x0, y0, x1, y1;
};

struct Glyph {
  std::vector<Rect> rects;
  Bytes data;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The ink of one atlas glyph as horizontal runs, in font units with the baseline at y = 0.
Glyph outline(const zr::BitmapFont& font, const zr::Sprite& sprite) {
  Glyph glyph;
  const zr::Texture& atlas = *font.texture();
  for (int row = 0; row < zr::BitmapFont::glyphHeight; ++row) {
    // Texture rows grow upwards: the top glyph row is the highest texture row.
    const int y = sprite.rect.y + zr::BitmapFont::glyphHeight - 1 - row;
    int col = 0;
    while (col < zr::BitmapFont::glyphWidth) {
      if (atlas.pixel(sprite.rect.x + col, y).a == 0) {
        ++col;
        continue;
      }
      const int start = col;
      while (col < zr::BitmapFont::glyphWidth && atlas.pixel(sprite.rect.x + col, y).a != 0) ++col;
      const int top = (zr::BitmapFont::glyphHeight - 1 - row) * unit;
      glyph.rects.push_back({start * unit, top - unit, col * unit, top});
    }
  }
  if (glyph.rects.empty()) return glyph;
  glyph.xMin = glyph.yMin = 1 << 20;
  glyph.xMax = glyph.yMax = -(1 << 20);
  for (const Rect& r : glyph.rects) {
    glyph.xMin = std::min(glyph.xMin, r.x0);
    glyph.yMin = std::min(glyph.yMin, r.y0);
    glyph.xMax = std::max(glyph.xMax, r.x1);
    glyph.yMax = std::max(glyph.yMax, r.y1);
  }
  Bytes& b = glyph.data;
  b.s16(static_cast<int>(glyph.rects.size()));
  b.s16(glyph.xMin);
  b.s16(glyph.yMin);
  b.s16(glyph.xMax);
  b.s16(glyph.yMax);
  for (std::size_t i = 0; i < glyph.rects.size(); ++i) b.u16(static_cast<unsigned>(i * 4 + 3));
  b.u16(0);                                                             // no instructions
  for (std::size_t i = 0; i < glyph.rects.size() * 4; ++i) b.u8(0x01);  // on-curve, 16-bit deltas
  // Clockwise with y up: up the left side, across the top, down the right side.
  std::vector<std::array<int, 2>> points;
  for (const Rect& r : glyph.rects) {
    points.push_back({r.x0, r.y0});
    points.push_back({r.x0, r.y1});
    points.push_back({r.x1, r.y1});
    points.push_back({r.x1, r.y0});
  }
  int last = 0;
  for (const auto& p : points) {
    b.s16(p[0] - last);
    last = p[0];
  }
  last = 0;
  for (const auto& p : points) {
    b.s16(p[1] - last);
    last = p[1];
  }
  b.pad4();
  return glyph;
}

Bytes nameTable() {
  const std::vector<std::pair<int, std::string>> names{
      {1, "Zephyrun Pixel"}, {2, "Regular"},     {3, "Zephyrun Pixel Regular"},
      {4, "Zephyrun Pixel"}, {5, "Version 1.0"}, {6, "ZephyrunPixel"}};
  Bytes strings;
  Bytes b;
  b.u16(0);
  b.u16(static_cast<unsigned>(names.size()));
  b.u16(static_cast<unsigned>(6 + 12 * names.size()));
  for (const auto& [id, text] : names) {
    b.u16(3);
    b.u16(1);
    b.u16(0x0409);
    b.u16(static_cast<unsigned>(id));
    b.u16(static_cast<unsigned>(text.size() * 2));
    b.u16(static_cast<unsigned>(strings.size()));
    for (char c : text) strings.u16(static_cast<unsigned char>(c));
  }
  b.append(strings);
  return b;
}

Bytes cmapTable(int firstGlyph) {
  Bytes b;
  b.u16(0);
  b.u16(1);
  b.u16(3);
  b.u16(1);
  b.u32(12);
  // Format 4 with one segment for printable ASCII and the closing 0xFFFF segment.
  b.u16(4);
  b.u16(16 + 8 * 2);
  b.u16(0);
  b.u16(4);  // segCountX2
  b.u16(4);  // searchRange
  b.u16(1);  // entrySelector
  b.u16(0);  // rangeShift
  b.u16(zr::BitmapFont::lastCode);
  b.u16(0xFFFF);
  b.u16(0);
  b.u16(zr::BitmapFont::firstCode);
  b.u16(0xFFFF);
  b.s16(firstGlyph - static_cast<int>(zr::BitmapFont::firstCode));
  b.s16(1);
  b.u16(0);
  b.u16(0);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  const zr::BitmapFont font;
  // Glyph 0 (.notdef) is the game's fallback box; glyphs 1.. are the printable ASCII codes.
  std::vector<Glyph> glyphs;
  glyphs.push_back(outline(font, font.fallbackGlyph()));
  for (char32_t code = zr::BitmapFont::firstCode; code <= zr::BitmapFont::lastCode; ++code) {
    glyphs.push_back(outline(font, font.glyph(code)));
  }
  const auto count = static_cast<unsigned>(glyphs.size());

  Bytes glyf, loca, hmtx;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  unsigned maxPoints = 0, maxContours = 0;
  for (const Glyph& g : glyphs) {
    loca.u32(static_cast<std::uint32_t>(glyf.size()));
    glyf.append(g.data);
    hmtx.u16(advanceWidth);
    hmtx.s16(g.xMin);
    xMin = std::min(xMin, g.xMin);
    yMin = std::min(yMin, g.yMin);
    xMax = std::max(xMax, g.xMax);
    yMax = std::max(yMax, g.yMax);
    maxContours = std::max(maxContours, static_cast<unsigned>(g.rects.size()));
    maxPoints = std::max(maxPoints, static_cast<unsigned>(g.rects.size() * 4));
  }
  loca.u32(static_cast<std::uint32_t>(glyf.size()));

  Bytes head;
  head.u32(0x00010000);
  head.u32(0x00010000);
  head.u32(0);  // checkSumAdjustment, set below
  head.u32(0x5F0F3CF5);
  head.u16(0x000B);
  head.u16(unitsPerEm);
  head.u32(0);
  head.u32(0);
  head.u32(0);
  head.u32(0);
  head.s16(xMin);
  head.s16(yMin);
  head.s16(xMax);
  head.s16(yMax);
  head.u16(0);
  head.u16(zr::BitmapFont::glyphHeight);
  head.s16(2);
  head.s16(1);  // long offsets in loca
  head.s16(0);

  Bytes hhea;
  hhea.u32(0x00010000);
  hhea.s16(ascent);
  hhea.s16(-descent);
  hhea.s16(0);
  hhea.u16(advanceWidth);
  hhea.s16(0);
  hhea.s16(advanceWidth - xMax);
  hhea.s16(xMax);
  hhea.s16(1);
  hhea.s16(0);
  hhea.s16(0);
  for (int i = 0; i < 4; ++i) hhea.s16(0);
  hhea.s16(0);
  hhea.u16(count);

  Bytes maxp;
  maxp.u32(0x00010000);
  maxp.u16(count);
  maxp.u16(maxPoints);
  maxp.u16(maxContours);
  maxp.u16(0);
  maxp.u16(0);
  maxp.u16(2);
  for (int i = 0; i < 8; ++i) maxp.u16(0);

  Bytes os2;
  os2.u16(4);
  os2.s16(advanceWidth);
  os2.u16(400);
  os2.u16(5);
  os2.u16(0);
  for (int v : {5 * unit, 5 * unit, 0, unit, 5 * unit, 5 * unit, 0, 3 * unit}) os2.s16(v);
  os2.s16(unit);
  os2.s16(3 * unit);
  os2.s16(0);
  for (int i = 0; i < 10; ++i) os2.u8(0);
  os2.u32(1);  // Basic Latin
  os2.u32(0);
  os2.u32(0);
  os2.u32(0);
  os2.tag("ZRUN");
  os2.u16(0x0040);
  os2.u16(zr::BitmapFont::firstCode);
  os2.u16(zr::BitmapFont::lastCode);
  os2.s16(ascent);
  os2.s16(-descent);
  os2.s16(0);
  os2.u16(ascent);
  os2.u16(descent);
  os2.u32(1);
  os2.u32(0);
  os2.s16(5 * unit);
  os2.s16(7 * unit);
  os2.u16(0);
  os2.u16(32);
  os2.u16(1);

  Bytes post;
  post.u32(0x00030000);
  post.u32(0);
  post.s16(-unit);
  post.s16(unit / 2);
  post.u32(1);
  for (int i = 0; i < 4; ++i) post.u32(0);

  const std::vector<std::pair<const char*, Bytes>> tables{
      {"OS/2", os2},  {"cmap", cmapTable(1)}, {"glyf", glyf}, {"head", head},        {"hhea", hhea},
      {"hmtx", hmtx}, {"loca", loca},         {"maxp", maxp}, {"name", nameTable()}, {"post", post}};
  Bytes file;
  const auto numTables = static_cast<unsigned>(tables.size());
  file.u32(0x00010000);
  file.u16(numTables);
  file.u16(128);  // searchRange for 10 tables: 8 * 16
  file.u16(3);
  file.u16(numTables * 16 - 128);
  std::size_t offset = 12 + 16 * tables.size();
  std::size_t headOffset = 0;
  for (const auto& [tag, table] : tables) {
    file.tag(tag);
    file.u32(checksum(table.data));
    file.u32(static_cast<std::uint32_t>(offset));
    file.u32(static_cast<std::uint32_t>(table.size()));
    if (std::string(tag) == "head") headOffset = offset;
    offset += (table.size() + 3) / 4 * 4;
  }
  for (const auto& [tag, table] : tables) {
    file.append(table);
    file.pad4();
  }
  file.put32(headOffset + 8, 0xB1B0AFBAu - checksum(file.data));

  std::ofstream out(argv[1], std::ios::binary);
  out << "// Generated by zr_pixel_font_export from the game's bitmap font. Do not edit.\n"
      << "#include \"PixelFont.h\"\n\nnamespace zr {\n\nnamespace {\nconstexpr unsigned char bytes[] = {";
  for (std::size_t i = 0; i < file.data.size(); ++i) {
    out << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(static_cast<unsigned char>(file.data[i])) << ",";
  }
  out << "\n};\n}  // namespace\n\nstd::string_view pixelFontFile() {\n"
      << "  return {reinterpret_cast<const char*>(bytes), sizeof bytes};\n}\n\n}  // namespace zr\n";
  return out ? 0 : 1;
}

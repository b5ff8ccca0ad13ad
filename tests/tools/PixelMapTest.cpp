/*
 * Pins down the pixel map text format and the outputs made from it. A map is palette lines, a
 * separator, then rows of palette characters; parsePixelMap() turns it into RGBA bytes or throws a
 * PixelMapError with a line number. Parsed images then feed the PNG encoder and the contact sheet,
 * so those tests depend on the parser too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "pixelmap/PixelMap.h"

namespace zr {
namespace {

TEST(PixelMapParse, ReadsPaletteAndPixelsTopToBottom) {
  PixelImage img = parsePixelMap("a ff0000\nb 00ff0080\n\nab.\nba.\n");
  ASSERT_EQ(img.width, 3);
  ASSERT_EQ(img.height, 2);
  ASSERT_EQ(img.rgba.size(), 24u);
  // Four bytes per pixel, row by row from the top: (0, 1) starts at byte 12 in this image 3 wide.
  auto px = [&img](int x, int y) {
    const std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * img.width + x) * 4)];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(px(0, 0), (std::array<int, 4>{255, 0, 0, 255}));  // 6 digits: opaque
  EXPECT_EQ(px(1, 0), (std::array<int, 4>{0, 255, 0, 128}));  // 8 digits: own alpha
  EXPECT_EQ(px(2, 0), (std::array<int, 4>{0, 0, 0, 0}));      // '.' transparent by default
  EXPECT_EQ(px(0, 1), (std::array<int, 4>{0, 255, 0, 128}));
}

TEST(PixelMapParse, AcceptsSeparatorsCommentsCrLfAndRedefinedDot) {
  struct Case {
    const char* name;
    const char* text;
    int width;
    int height;
    std::uint8_t firstRed;
  };
  // The widths and heights catch stray characters: a carriage return taken as a pixel would make
  // the crlf rows 3 wide, and counted trailing blanks would add rows.
  const Case cases[] = {
      {"dashes", "a 102030\n---\naa\n", 2, 1, 0x10},
      {"crlf", "a 102030\r\n\r\naa\r\naa\r\n", 2, 2, 0x10},
      {"comment", "// sky\na 102030\n\na\n", 1, 1, 0x10},
      {"dot redefined", ". 405060\n\n..\n", 2, 1, 0x40},
      {"no final newline", "a 102030\n\na", 1, 1, 0x10},
      {"trailing blank lines", "a 102030\n\na\n\n\n", 1, 1, 0x10},
      {"empty palette", "\n..\n", 2, 1, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelImage img = parsePixelMap(c.text);
    EXPECT_EQ(img.width, c.width);
    EXPECT_EQ(img.height, c.height);
    EXPECT_EQ(img.rgba[0], c.firstRed);
  }
}

TEST(PixelMapParse, RejectsBadInputWithLineNumber) {
  struct Case {
    const char* name;
    const char* text;
    int line;
    const char* messagePart;
  };
  // Lines and columns count from 1, with palette and separator included. A blank line after the
  // rows is an error only if another row follows, and a missing part is reported on the last line.
  const Case cases[] = {
      {"short hex", "a ff00\n\na\n", 1, "6 or 8 hex"},
      {"bad hex digit on second line", "a ff0000\nb 12g456\n\nab\n", 2, "bad hex"},
      {"no space", "aff0000\n\na\n", 1, "palette line"},
      {"duplicate colour", "a ff0000\nb 00ff00\na 0000ff\n\nab\n", 3, "already defined on line 1"},
      {"unknown pixel", "a ff0000\n\naa\naz\n", 4, "column 2: character 'z'"},
      {"ragged row", "a ff0000\n\naaa\naa\n", 4, "expected 3"},
      {"blank line inside picture", "a ff0000\n\naa\n\naa\n", 4, "expected 2"},
      {"missing separator", "a ff0000\nb 00ff00\n", 2, "missing blank line"},
      {"no rows", "a ff0000\n---\n", 2, "no pixel rows"},
      {"whitespace key", "  ff0000\n\na\n", 1, "whitespace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parsePixelMap(c.text);
      // Reached only if nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const PixelMapError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
  }
}

TEST(PixelMapPng, EncodesAPngSignature) {
  PixelImage img = parsePixelMap("a ff0000\n\na.\n.a\n");
  std::vector<std::uint8_t> png = encodePng(img);
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  ASSERT_GT(png.size(), sizeof(signature));
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
  // IHDR carries width and height big-endian at offsets 16 and 20.
  EXPECT_EQ(png[19], 2);
  // Each field is four bytes with the lowest last, so a size of 2 shows up in bytes 19 and 23.
  EXPECT_EQ(png[23], 2);
}

// Doubled, the images are 4 x 2 and 2 x 4, so the cells are 4 x 4 and the sheet is 32 x 20.
TEST(PixelMapSheet, ScalesNearestAndBlendsOverBackground) {
  PixelImage a = parsePixelMap("r ff0000\n\nr.\n");
  PixelImage b = parsePixelMap("g 00ff00\n\ng\ng\n");
  PixelImage sheet = makeContactSheet({a, b}, 2, 8, 0x000000ffu);
  const int gap = 8;
  // Two cells of the widest image (4 px after scaling) with gaps; height of the tallest (4 px).
  EXPECT_EQ(sheet.width, gap + 2 * (4 + gap));
  EXPECT_EQ(sheet.height, gap + 4 + gap);
  auto red = [&sheet](int x, int y) { return sheet.rgba[static_cast<std::size_t>((y * sheet.width + x) * 4)]; };
  // The first image fills its cell's width: columns 8 and 9 are red, 10 and 11 see-through.
  EXPECT_EQ(red(gap + 1, gap + 1), 255);  // inside the scaled red pixel
  EXPECT_EQ(red(gap + 2, gap), 0);        // transparent pixel shows the black background
}

}  // namespace
}  // namespace zr

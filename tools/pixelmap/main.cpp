// zr-pixelmap IN.pxm OUT.png            convert one pixel map
// zr-pixelmap --sheet OUT.png SCALE COLUMNS IN.pxm...   contact sheet of many maps, for looking at the art
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "pixelmap/PixelMap.h"

namespace {

// Only a failed open returns false. An empty file yields an empty string and true, which leaves
// the verdict to the parser.
bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open is reported here as well, because the stream keeps its fail state and the write
  // does nothing.
  return static_cast<bool>(out);
}

// Loads and parses one map, printing `file:line: message` on failure.
bool load(const std::string& path, zr::PixelImage& image) {
  std::string text;
  if (!readFile(path, text)) {
    std::cerr << path << ": cannot read file\n";
    return false;
  }
  try {
    image = zr::parsePixelMap(text);
  } catch (const zr::PixelMapError& e) {
    std::cerr << path << ":" << e.line() << ": " << e.what() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Five is the option, OUT, SCALE, COLUMNS and at least one map; with four the code falls through
  // to the usage message and exit code 2.
  if (args.size() >= 5 && args[0] == "--sheet") {
    int scale = std::stoi(args[2]);
    int columns = std::stoi(args[3]);
    std::vector<zr::PixelImage> images;
    for (std::size_t i = 4; i < args.size(); ++i) {
      zr::PixelImage image;
      // One bad map ends the run before the sheet is written, so an existing OUT stays as it was.
      if (!load(args[i], image)) return 1;
      images.push_back(std::move(image));
    }
    // The sheet is built and encoded in full before writeFile opens OUT, because arguments are
    // evaluated before the call.
    if (!writeFile(args[1], zr::encodePng(zr::makeContactSheet(images, scale, columns, 0x202020ffu)))) {
      std::cerr << args[1] << ": cannot write file\n";
      return 1;
    }
    return 0;
  }
  if (args.size() != 2) {
    std::cerr << "usage: zr-pixelmap IN.pxm OUT.png\n       zr-pixelmap --sheet OUT.png SCALE COLUMNS IN.pxm...\n";
    return 2;
  }
  zr::PixelImage image;
  if (!load(args[0], image)) return 1;
  if (!writeFile(args[1], zr::encodePng(image))) {
    std::cerr << args[1] << ": cannot write file\n";
    return 1;
  }
  return 0;
}

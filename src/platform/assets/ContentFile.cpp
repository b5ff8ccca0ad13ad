#include "platform/assets/ContentFile.h"

#include <SDL.h>

#include <memory>

namespace zr {

namespace {

struct RwClose {
  void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};
using RwFile = std::unique_ptr<SDL_RWops, RwClose>;

}  // namespace

std::optional<std::string> readContentFile(const std::filesystem::path& path) {
  const RwFile file(SDL_RWFromFile(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::string bytes;
  // Blocks until the end: the stream's size is unknown for some streams and meaningless for a
  // folder, which opens but reads nothing.
  char block[16384];
  for (;;) {
    const std::size_t got = SDL_RWread(file.get(), block, 1, sizeof block);
    if (got == 0) break;
    bytes.append(block, got);
  }
  return bytes;
}

}  // namespace zr

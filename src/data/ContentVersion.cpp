#include "data/ContentVersion.h"

#include <algorithm>
#include <string_view>

#include "platform/assets/ContentFile.h"

namespace zr {

namespace {

void mix(std::uint64_t& hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
}

void mixFile(std::uint64_t& hash, const std::filesystem::path& root, const std::string& name) {
  // The name and the length go in as well, so moving bytes from one file to the next shows.
  mix(hash, name);
  mix(hash, std::string_view("\0", 1));
  const auto text = readContentFile(root / name);
  const std::string length = text ? std::to_string(text->size()) : std::string("missing");
  mix(hash, length);
  mix(hash, std::string_view("\0", 1));
  if (text) mix(hash, *text);
}

}  // namespace

std::uint64_t ContentVersion::of(const std::filesystem::path& root, std::vector<std::string> files) {
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  std::uint64_t hash = 14695981039346656037ull;
  mixFile(hash, root, "catalog.json");
  for (const std::string& file : files) mixFile(hash, root, file);
  return hash;
}

}  // namespace zr

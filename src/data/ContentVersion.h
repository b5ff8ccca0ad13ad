#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zr {

/// The version of a content folder that a recorded run depends on: a 64-bit FNV-1a hash of the
/// catalog and of every file it names, in name order. Another picture size, mass or spawn
/// pacing plays another game, so a record names the version it was played on.
class ContentVersion {
 public:
  ContentVersion() = delete;

  /// Hashes root/catalog.json and root/file for each named file (relative paths, duplicates
  /// counted once). A file that cannot be read counts as missing, which changes the hash too.
  static std::uint64_t of(const std::filesystem::path& root, std::vector<std::string> files);
};

}  // namespace zr

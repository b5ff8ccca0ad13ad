#pragma once

#include <filesystem>
#include <string>

namespace zr {

/// Replaces a file's contents so that a kill or power cut at any moment leaves either the old
/// complete file or the new one: the text goes to a temporary file beside it, is flushed to
/// storage, and is renamed over the file. The previous file is kept as the backup by giving it
/// the backup's name (a second link, so the file itself is never missing), not by rewriting it.
class AtomicFile {
 public:
  AtomicFile() = delete;

  /// Writes text to path, keeping the previous file (when there is one) at backup. Returns a
  /// description of what failed, empty on success; on failure path is left as it was.
  static std::string replace(const std::filesystem::path& path, const std::filesystem::path& backup,
                             const std::string& text);
};

}  // namespace zr

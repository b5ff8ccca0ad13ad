#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zr {

/// Replaces a file's contents so that a kill or power cut at any moment leaves either the old
/// complete file or the new one: the text goes to a temporary file beside it, is flushed to
/// storage, and is renamed over the file. The previous file is kept as the backup by giving it
/// the backup's name (a second link, so the file itself is never missing), not by rewriting it.
/// Every path is worked out once, so a replace that succeeds allocates nothing.
class AtomicFile {
 public:
  /// The file at path, its previous contents kept at backup.
  AtomicFile(std::filesystem::path path, std::filesystem::path backup);

  /// Writes text to the file, keeping the previous file (when there is one) at the backup.
  /// Returns a description of what failed, empty on success; on failure the file is left as it was.
  std::string replace(std::string_view text) const;

 private:
  std::filesystem::path path;
  std::filesystem::path backup;
  std::filesystem::path temp;
  std::filesystem::path folder;
};

}  // namespace zr

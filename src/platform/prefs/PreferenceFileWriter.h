#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

/// Puts the preference store's whole text into its file (through AtomicFile), at once or in the
/// background. Problems are collected for the store to log on its own thread.
class PreferenceFileWriter {
 public:
  virtual ~PreferenceFileWriter() = default;
  /// Hands over the store's whole text (copied: the caller keeps its buffer); it reaches the file
  /// whole or not at all.
  virtual void write(std::string_view text) = 0;
  /// Returns once every text handed over so far is on storage.
  virtual void flush() = 0;
  /// The problems met since the last call.
  virtual std::vector<std::string> takeProblems() = 0;
};

}  // namespace zr

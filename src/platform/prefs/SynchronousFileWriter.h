#pragma once

#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/PreferenceFileWriter.h"

namespace zr {

/// Writes each text before write() returns. For builds without threads (the browser).
class SynchronousFileWriter final : public PreferenceFileWriter {
 public:
  SynchronousFileWriter(std::filesystem::path path, std::filesystem::path backup);

  void write(std::string_view text) override;
  void flush() override {}
  std::vector<std::string> takeProblems() override;

 private:
  AtomicFile file;
  std::vector<std::string> problems;
};

}  // namespace zr

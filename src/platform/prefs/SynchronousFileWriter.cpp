#include "platform/prefs/SynchronousFileWriter.h"

#include <utility>

#include "platform/prefs/AtomicFile.h"

namespace zr {

SynchronousFileWriter::SynchronousFileWriter(std::filesystem::path path, std::filesystem::path backup)
    : path(std::move(path)), backup(std::move(backup)) {}

void SynchronousFileWriter::write(std::string text) {
  if (std::string error = AtomicFile::replace(path, backup, text); !error.empty()) problems.push_back(std::move(error));
}

std::vector<std::string> SynchronousFileWriter::takeProblems() { return std::exchange(problems, {}); }

}  // namespace zr

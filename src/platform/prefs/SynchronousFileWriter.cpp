/*
 * Replaces the file on the caller's thread and keeps any error text until it is asked for.
 */
#include "platform/prefs/SynchronousFileWriter.h"

#include <utility>

namespace zr {

SynchronousFileWriter::SynchronousFileWriter(std::filesystem::path path, std::filesystem::path backup)
    : file(std::move(path), std::move(backup)) {}

void SynchronousFileWriter::write(std::string_view text) {
  if (std::string error = file.replace(text); !error.empty()) problems.push_back(std::move(error));
}

// Leaves an empty list behind, so each problem is reported once.
std::vector<std::string> SynchronousFileWriter::takeProblems() { return std::exchange(problems, {}); }

}  // namespace zr

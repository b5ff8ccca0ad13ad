#pragma once

#include <string>

namespace zr {

/// One fault found in the content: the file, the entry in it (a JSON path such as
/// "chapters[1].levels[0]") and what is wrong.
struct ContentProblem {
  std::string file;
  std::string entry;
  std::string message;

  /// "file: entry: message", the form printed and logged.
  std::string toString() const { return file + ": " + (entry.empty() ? "" : entry + ": ") + message; }
  bool operator==(const ContentProblem&) const = default;
};

}  // namespace zr

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/ContentProblem.h"

namespace zr {

/// Reads a JSON text once without building it, before it is parsed for use: the first syntax
/// error, a number beyond the range of a double, or nesting deeper than maxDepth is returned as a
/// problem naming the entry where it lies (a JSON path such as "chapters[1].levels[0]"). Deep
/// nesting is refused here because walking such a value later would overflow the stack.
class JsonEntryCheck {
 public:
  static constexpr int maxDepth = 32;

  /// nullopt when text is well-formed within the limits.
  static std::optional<ContentProblem> run(std::string_view text, const std::string& file);
};

}  // namespace zr

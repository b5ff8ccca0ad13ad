#pragma once

#include <cstddef>
#include <cstdint>

#include "data/Replay.h"

namespace zr {

/// Reads a record's thrust runs step by step. The record must outlive the cursor.
class ThrustCursor {
 public:
  explicit ThrustCursor(const Replay& replay) : replay(&replay) {}

  /// The thrust of the next step; off once the record's steps are spent.
  bool next();

 private:
  const Replay* replay;
  std::size_t runIndex = 0;
  std::uint32_t stepsIntoRun = 0;
};

}  // namespace zr

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zr {

class ScreenManager;

/// The figures of each frame of a run, for --stats: how long the frame's work took, how many heap
/// allocations it made, and whether it changed the scene (objects created or destroyed, screens
/// built or switched), so that a benchmark can tell steady frames from the others. Room for the
/// expected frames is reserved up front, so recording does not allocate.
class FrameStats {
 public:
  explicit FrameStats(std::size_t expectedFrames);

  /// Call right before the frame runs.
  void beginFrame(const ScreenManager& screens);
  /// Call right after the frame ran.
  void endFrame(const ScreenManager& screens);
  /// Writes a header line, then one line per frame: frame seconds allocations objectChanges
  /// screenChanges screen. Returns false when the file cannot be written.
  bool write(const std::filesystem::path& path) const;

 private:
  struct Frame {
    double seconds = 0.0;
    std::uint64_t allocations = 0;
    std::uint64_t objectChanges = 0;
    std::uint64_t screenChanges = 0;
    int screen = -1;
  };

  std::uint64_t currentObjectChanges(const ScreenManager& screens) const;

  std::vector<Frame> frames;
  std::chrono::steady_clock::time_point start{};
  std::size_t allocationsAtStart = 0;
  std::uint64_t objectChangesAtStart = 0;
  std::uint64_t screenChangesAtStart = 0;
};

}  // namespace zr

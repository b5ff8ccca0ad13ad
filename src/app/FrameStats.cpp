/*
 * Measures each frame as the difference between counters read in beginFrame and again in endFrame,
 * and keeps one record per frame until write prints them. The calls must come in pairs, since each
 * beginFrame overwrites the start values.
 */
#include "app/FrameStats.h"

#include <cstdio>

#include "platform/core/AllocationCounter.h"
#include "platform/engine/ScreenManager.h"
#include "platform/scene/Scene.h"

namespace zr {

FrameStats::FrameStats(std::size_t expectedFrames) { frames.reserve(expectedFrames); }

std::uint64_t FrameStats::currentObjectChanges(const ScreenManager& screens) const {
  const Scene* scene = screens.current();
  return scene ? scene->objectChanges() : 0;
}

void FrameStats::beginFrame(const ScreenManager& screens) {
  objectChangesAtStart = currentObjectChanges(screens);
  screenChangesAtStart = screens.screenChanges();
  allocationsAtStart = allocationCount();
  // The clock is read last here and first in endFrame, so reading the counters is not timed.
  start = std::chrono::steady_clock::now();
}

void FrameStats::endFrame(const ScreenManager& screens) {
  const auto end = std::chrono::steady_clock::now();
  Frame frame;
  frame.seconds = std::chrono::duration<double>(end - start).count();
  // Read before push_back, so growth of the record list past its reserved size is not charged to
  // the frame.
  frame.allocations = allocationCount() - allocationsAtStart;
  frame.screenChanges = screens.screenChanges() - screenChangesAtStart;
  // After a switch the counts belong to another scene; the screen change already marks the frame.
  if (frame.screenChanges == 0) frame.objectChanges = currentObjectChanges(screens) - objectChangesAtStart;
  frame.screen = screens.currentIndex();
  frames.push_back(frame);
}

bool FrameStats::write(const std::filesystem::path& path) const {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (!out) return false;
  std::fprintf(out, "frame seconds allocations objectChanges screenChanges screen\n");
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    // Frames are numbered from 1, so index 0 prints as 1.
    std::fprintf(out, "%zu %.9f %llu %llu %llu %d\n", i + 1, f.seconds, static_cast<unsigned long long>(f.allocations),
                 static_cast<unsigned long long>(f.objectChanges), static_cast<unsigned long long>(f.screenChanges),
                 f.screen);
  }
  // Closing flushes what is still buffered, so a write that fails only at that point still returns
  // false.
  return std::fclose(out) == 0;
}

}  // namespace zr

#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/PreferenceFileWriter.h"

namespace zr {

/// Writes on a thread of its own, so a save never holds up a frame. Only the latest text waits:
/// texts handed over while a write is under way replace each other, and the newest is written
/// next. The thread touches nothing but that text and the files. The two text buffers swap
/// between hand-over and writing and keep their capacity, so steady saves allocate nothing.
/// Destruction flushes first.
class ThreadedFileWriter final : public PreferenceFileWriter {
 public:
  /// False in builds without threads (the browser build without pthreads), which write synchronously.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  static constexpr bool available = false;
#else
  static constexpr bool available = true;
#endif

  ThreadedFileWriter(std::filesystem::path path, std::filesystem::path backup);
  ThreadedFileWriter(const ThreadedFileWriter&) = delete;
  ThreadedFileWriter& operator=(const ThreadedFileWriter&) = delete;
  ~ThreadedFileWriter() override;

  void write(std::string_view text) override;
  void flush() override;
  std::vector<std::string> takeProblems() override;

  /// Texts written to the file so far (coalesced texts are never written).
  std::uint64_t writesDone() const;

 private:
  void run();

  const AtomicFile file;
  mutable std::mutex mutex;
  std::condition_variable wake;      // a text is waiting, or the writer stops
  std::condition_variable finished;  // a write ended
  std::string pending;               // the newest text handed over
  bool hasPending = false;           // pending is still to be written
  std::string writing;               // the writer thread's text, swapped with pending; only that thread uses it
  std::uint64_t handedOver = 0;      // texts given to write()
  std::uint64_t settled = 0;         // of those, how many are written or replaced by a newer written one
  std::uint64_t writes = 0;
  bool stopping = false;
  std::vector<std::string> problems;
  std::thread worker;  // last: starts once everything above exists
};

}  // namespace zr

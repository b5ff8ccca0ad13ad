/*
 * Passes the newest text from callers to one writer thread under a mutex. The file is replaced
 * with the mutex released, so write() does not wait for storage, while flush() waits until the
 * settled count reaches the handed-over count.
 */
#include "platform/prefs/ThreadedFileWriter.h"

#include <utility>

namespace zr {

ThreadedFileWriter::ThreadedFileWriter(std::filesystem::path path, std::filesystem::path backup)
    : file(std::move(path), std::move(backup)), worker([this] { run(); }) {}

ThreadedFileWriter::~ThreadedFileWriter() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  worker.join();
}

void ThreadedFileWriter::write(std::string_view text) {
  {
    std::lock_guard lock(mutex);
    pending.assign(text);
    hasPending = true;
    ++handedOver;
  }
  wake.notify_one();
}

void ThreadedFileWriter::flush() {
  std::unique_lock lock(mutex);
  finished.wait(lock, [this] { return settled == handedOver; });
}

std::vector<std::string> ThreadedFileWriter::takeProblems() {
  std::lock_guard lock(mutex);
  return std::exchange(problems, {});
}

std::uint64_t ThreadedFileWriter::writesDone() const {
  std::lock_guard lock(mutex);
  return writes;
}

void ThreadedFileWriter::run() {
  std::unique_lock lock(mutex);
  for (;;) {
    // A stop request still writes what is waiting, so nothing handed over is dropped.
    wake.wait(lock, [this] { return hasPending || stopping; });
    if (!hasPending) return;
    writing.swap(pending);
    hasPending = false;
    // Read under the same lock as the swap, so it counts exactly the texts up to this one. If
    // texts 2 and 3 arrive while 1 is written, the next pass writes 3 and settled goes from 1 to
    // 3.
    const std::uint64_t covers = handedOver;
    lock.unlock();
    std::string error = file.replace(writing);
    lock.lock();
    if (!error.empty()) problems.push_back(std::move(error));
    ++writes;
    settled = covers;
    finished.notify_all();
  }
}

}  // namespace zr

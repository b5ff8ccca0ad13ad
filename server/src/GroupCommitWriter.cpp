#include "GroupCommitWriter.h"

#include <exception>

namespace zr {

GroupCommitWriter::GroupCommitWriter(Storage& storage, std::size_t maxBatch, std::chrono::microseconds window)
    : storage(storage), maxBatch(maxBatch), window(window), thread([this] { run(); }) {}

GroupCommitWriter::~GroupCommitWriter() {
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  arrived.notify_one();
  thread.join();
}

void GroupCommitWriter::submit(Write write) {
  {
    const std::lock_guard lock(mutex);
    queue.push_back(std::move(write));
  }
  arrived.notify_one();
}

void GroupCommitWriter::run() {
  std::vector<Write> batch;
  batch.reserve(maxBatch);
  std::unique_lock lock(mutex);
  while (true) {
    arrived.wait(lock, [this] { return stopping || !queue.empty(); });
    if (queue.empty()) {
      return;  // stopping, and nothing left to commit
    }
    // Gather more writes for one commit, up to the batch size or the end of the window.
    const auto deadline = std::chrono::steady_clock::now() + window;
    arrived.wait_until(lock, deadline, [this] { return stopping || queue.size() >= maxBatch; });
    while (!queue.empty() && batch.size() < maxBatch) {
      batch.push_back(std::move(queue.front()));
      queue.pop_front();
    }
    lock.unlock();
    commitBatch(batch);
    batch.clear();
    lock.lock();
  }
}

void GroupCommitWriter::commitBatch(std::vector<Write>& batch) {
  std::vector<Committed> committed;
  committed.reserve(batch.size());
  try {
    storage.begin();
    for (Write& write : batch) {
      committed.push_back(write.apply());
    }
    storage.commit();
  } catch (const std::exception& error) {
    try {
      storage.rollback();
    } catch (const std::exception&) {
      // The connection is beyond use; every later batch reports its own failure.
    }
    for (Write& write : batch) {
      write.fail(error.what());
    }
    return;
  }
  for (Committed& then : committed) {
    if (then) {
      then();
    }
  }
}

}  // namespace zr

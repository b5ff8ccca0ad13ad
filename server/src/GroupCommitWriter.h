#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Storage.h"

namespace zr {

/// The one thread that writes to Storage. Writes queue up and are committed in batches, one
/// transaction (and one sync) for up to `maxBatch` writes or whatever arrived within `window`
/// of the first; each write hears of its outcome only after its batch committed.
class GroupCommitWriter {
 public:
  /// What to do once the write's batch has committed.
  using Committed = std::function<void()>;

  struct Write {
    std::function<Committed()> apply;              ///< runs inside the batch's transaction
    std::function<void(const std::string&)> fail;  ///< the batch was rolled back
  };

  GroupCommitWriter(Storage& storage, std::size_t maxBatch, std::chrono::microseconds window);
  /// Commits what is still queued, then stops the thread.
  ~GroupCommitWriter();
  GroupCommitWriter(const GroupCommitWriter&) = delete;
  GroupCommitWriter& operator=(const GroupCommitWriter&) = delete;

  void submit(Write write);

 private:
  void run();
  void commitBatch(std::vector<Write>& batch);

  Storage& storage;
  const std::size_t maxBatch;
  const std::chrono::microseconds window;
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<Write> queue;
  bool stopping = false;
  std::thread thread;
};

}  // namespace zr

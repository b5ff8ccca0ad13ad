#pragma once

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace zr {

/// Copies the write-ahead log back into the database on a thread and connection of its own, so
/// that no request waits for a checkpoint. A passive checkpoint never blocks the writer.
class WalCheckpointer {
 public:
  /// Opens its own connection to the database at `path`; throws StorageError when it cannot.
  explicit WalCheckpointer(const std::string& path);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  /// Asks for a checkpoint soon; many requests before it runs make one checkpoint.
  void request();

 private:
  void run();

  sqlite3* db = nullptr;
  std::mutex mutex;
  std::condition_variable wanted;
  bool pending = false;
  bool stopping = false;
  std::thread thread;
};

}  // namespace zr

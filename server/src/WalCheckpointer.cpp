/*
 * Hands checkpoint requests to a worker thread through two flags under one mutex. The worker
 * clears the pending flag before it unlocks and checkpoints, so a request made meanwhile causes
 * another pass. The destructor lets a running checkpoint finish and drops one still waiting.
 */
#include "WalCheckpointer.h"

#include <cstdio>

#include "StorageError.h"

namespace zr {

WalCheckpointer::WalCheckpointer(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    // A failed open can still leave a handle to close, and the message, which belongs to it, is
    // copied first.
    sqlite3_close(db);
    throw StorageError("cannot open database " + path + " for checkpoints: " + message);
  }
  sqlite3_busy_timeout(db, 5000);
  thread = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer() {
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  wanted.notify_one();
  thread.join();
  sqlite3_close(db);
}

void WalCheckpointer::request() {
  {
    const std::lock_guard lock(mutex);
    pending = true;
  }
  wanted.notify_one();
}

void WalCheckpointer::run() {
  std::unique_lock lock(mutex);
  while (true) {
    wanted.wait(lock, [this] { return stopping || pending; });
    if (stopping) {
      return;
    }
    pending = false;
    lock.unlock();
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
      std::fprintf(stderr, "warning: checkpoint failed: %s\n", sqlite3_errmsg(db));
    }
    lock.lock();
  }
}

}  // namespace zr

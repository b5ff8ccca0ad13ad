#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace zr {

/// A minimal HTTP/1.1 server on 127.0.0.1 (port chosen by the system) serving canned answers by
/// path, one thread per connection. Unknown paths answer 404. For client tests and benchmarks.
class LoopbackHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    int delayMs = 0;
  };

  LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
  ~LoopbackHttpServer();

  void serve(const std::string& path, Answer answer);
  /// "http://127.0.0.1:PORT" followed by path.
  std::string url(const std::string& path) const;
  int port() const { return boundPort; }
  /// Connections accepted so far.
  int connectionCount() const { return connections; }

 private:
  void acceptLoop();
  void handle(int connection);

  int listener = -1;
  int boundPort = 0;
  std::atomic<bool> stopping{false};
  std::atomic<int> connections{0};
  std::mutex mutex;
  std::map<std::string, Answer> answers;
  // Connection threads are detached; the destructor waits until none is running.
  std::condition_variable workerEnded;
  int activeWorkers = 0;
  std::thread acceptor;
};

/// A loopback port nothing listens on (bound once, then released).
int closedLoopbackPort();

}  // namespace zr

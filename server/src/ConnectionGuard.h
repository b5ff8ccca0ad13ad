#pragma once

#include <asio/ip/tcp.hpp>
#include <chrono>
#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <restinio/compiler_features.hpp>
#include <restinio/ip_blocker.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "NetworkRange.h"

namespace zr {

/// Admits connections and keeps one address from taking them all. It caps the open connections
/// of each client key (trusted proxies exempt) and, when the global cap is reached, closes the
/// connection that has been idle longest to make room; a new connection is refused only when
/// every open one is busy. RESTinio calls `inspect` for each accepted socket; GuardedSocket
/// reports what happens on the connection afterwards. Thread-safe.
class ConnectionGuard {
 public:
  using Endpoint = asio::ip::tcp::endpoint;
  using Clock = std::chrono::steady_clock;

  ConnectionGuard(std::size_t maxConnections, std::size_t maxPerClient, std::vector<NetworkRange> exempt);

  /// Admission of a new connection (the RESTinio IP-blocker hook).
  restinio::ip_blocker::inspection_result_t inspect(const restinio::ip_blocker::incoming_info_t& info) noexcept;

  /// The admitted connection from `peer` can now be shut down through `nativeHandle`.
  void attach(const Endpoint& peer, int nativeHandle);
  /// Bytes of a request arrived: the connection is busy.
  void received(const Endpoint& peer);
  /// A response was written: the connection waits for its next request.
  void answered(const Endpoint& peer);
  /// The connection is about to close its socket.
  void release(const Endpoint& peer) noexcept;

  /// Connections admitted and not yet released.
  std::size_t openCount() const;

 private:
  struct Entry {
    std::string client;
    int handle = -1;
    bool exempt = false;
    bool closing = false;
    bool idle = false;                           // listed in idleOrder
    std::list<Endpoint>::iterator idlePosition;  // valid while idle
  };

  void markIdle(const Endpoint& peer, Entry& entry);
  void markBusy(Entry& entry);
  bool closeOldestIdle();

  std::size_t maxConnections = 0;
  std::size_t maxPerClient = 0;
  std::vector<NetworkRange> exempt;
  mutable std::mutex mutex;
  std::map<Endpoint, Entry> entries;
  std::unordered_map<std::string, std::size_t> perClient;
  std::list<Endpoint> idleOrder;  // longest idle first
};

}  // namespace zr

#include "ConnectionGuard.h"

#include <sys/socket.h>

#include <algorithm>

namespace zr {

ConnectionGuard::ConnectionGuard(std::size_t maxConnections, std::size_t maxPerClient, std::vector<NetworkRange> exempt)
    : maxConnections(maxConnections), maxPerClient(maxPerClient), exempt(std::move(exempt)) {}

restinio::ip_blocker::inspection_result_t ConnectionGuard::inspect(
    const restinio::ip_blocker::incoming_info_t& info) noexcept {
  try {
    const Endpoint peer = info.remote_endpoint();
    const bool trusted = std::any_of(exempt.begin(), exempt.end(),
                                     [&](const NetworkRange& range) { return range.contains(peer.address()); });
    std::string client = clientKey(peer.address());
    const std::lock_guard lock(mutex);
    const auto count = perClient.find(client);
    if (!trusted && count != perClient.end() && count->second >= maxPerClient) {
      return restinio::ip_blocker::deny();
    }
    // Connections being closed still count until their socket is gone, so at most one closes per
    // admission and a flood cannot run the count far past the cap.
    if (entries.size() >= maxConnections && !closeOldestIdle()) {
      return restinio::ip_blocker::deny();
    }
    auto [it, inserted] = entries.try_emplace(peer);
    if (!inserted) {
      return restinio::ip_blocker::deny();  // cannot happen for a live TCP peer; refuse rather than mix two up
    }
    Entry& entry = it->second;
    entry.client = client;
    entry.exempt = trusted;
    ++perClient[client];
    markIdle(peer, entry);
    return restinio::ip_blocker::allow();
  } catch (...) {
    return restinio::ip_blocker::deny();
  }
}

bool ConnectionGuard::closeOldestIdle() {
  if (idleOrder.empty()) {
    return false;
  }
  Entry& oldest = entries.at(idleOrder.front());
  markBusy(oldest);
  oldest.closing = true;
  if (oldest.handle >= 0) {
    // The connection reads end-of-stream and closes itself on its own strand; the descriptor
    // stays valid because release() runs under the same lock before it is closed.
    ::shutdown(oldest.handle, SHUT_RDWR);
  }
  return true;
}

void ConnectionGuard::markIdle(const Endpoint& peer, Entry& entry) {
  if (!entry.idle) {
    entry.idlePosition = idleOrder.insert(idleOrder.end(), peer);
    entry.idle = true;
  }
}

void ConnectionGuard::markBusy(Entry& entry) {
  if (entry.idle) {
    idleOrder.erase(entry.idlePosition);
    entry.idle = false;
  }
}

void ConnectionGuard::attach(const Endpoint& peer, int nativeHandle) {
  const std::lock_guard lock(mutex);
  const auto it = entries.find(peer);
  if (it == entries.end()) {
    return;
  }
  it->second.handle = nativeHandle;
  if (it->second.closing) {
    ::shutdown(nativeHandle, SHUT_RDWR);
  }
}

void ConnectionGuard::received(const Endpoint& peer) {
  const std::lock_guard lock(mutex);
  if (const auto it = entries.find(peer); it != entries.end()) {
    markBusy(it->second);
  }
}

void ConnectionGuard::answered(const Endpoint& peer) {
  const std::lock_guard lock(mutex);
  if (const auto it = entries.find(peer); it != entries.end() && !it->second.closing) {
    markIdle(peer, it->second);
  }
}

void ConnectionGuard::release(const Endpoint& peer) noexcept {
  const std::lock_guard lock(mutex);
  const auto it = entries.find(peer);
  if (it == entries.end()) {
    return;
  }
  markBusy(it->second);
  const auto count = perClient.find(it->second.client);
  if (count != perClient.end() && --count->second == 0) {
    perClient.erase(count);
  }
  entries.erase(it);
}

std::size_t ConnectionGuard::openCount() const {
  const std::lock_guard lock(mutex);
  return entries.size();
}

}  // namespace zr

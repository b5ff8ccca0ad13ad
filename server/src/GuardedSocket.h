#pragma once

#include <asio/bind_executor.hpp>
#include <asio/ip/tcp.hpp>
#include <memory>
#include <restinio/impl/acceptor.hpp>
#include <utility>
#include <vector>

#include "ConnectionGuard.h"

namespace zr {

/// The TCP socket of one server connection, reporting to ConnectionGuard when request bytes
/// arrive, when a response has been written and when the socket closes. It forwards everything
/// else to the asio socket, so RESTinio uses it as its stream socket type.
class GuardedSocket {
 public:
  using executor_type = asio::ip::tcp::socket::executor_type;

  GuardedSocket(asio::io_context& context, std::shared_ptr<ConnectionGuard> guard)
      : socket(context), guard(std::move(guard)) {}
  GuardedSocket(GuardedSocket&&) = default;
  GuardedSocket& operator=(GuardedSocket&&) = default;
  GuardedSocket(const GuardedSocket&) = delete;
  GuardedSocket& operator=(const GuardedSocket&) = delete;
  ~GuardedSocket() { releaseOnce(); }

  asio::ip::tcp::socket& lowest_layer() { return socket; }
  const asio::ip::tcp::socket& lowest_layer() const { return socket; }
  executor_type get_executor() { return socket.get_executor(); }
  auto remote_endpoint() const { return socket.remote_endpoint(); }
  bool is_open() const { return socket.is_open(); }
  auto native_handle() { return socket.native_handle(); }

  template <typename... Args>
  auto native_non_blocking(Args&&... args) {
    return socket.native_non_blocking(std::forward<Args>(args)...);
  }
  template <typename... Args>
  auto async_wait(Args&&... args) {
    return socket.async_wait(std::forward<Args>(args)...);
  }
  template <typename... Args>
  void cancel(Args&&... args) {
    socket.cancel(std::forward<Args>(args)...);
  }
  template <typename... Args>
  void shutdown(Args&&... args) {
    socket.shutdown(std::forward<Args>(args)...);
  }
  template <typename... Args>
  void close(Args&&... args) {
    releaseOnce();
    socket.close(std::forward<Args>(args)...);
  }

  template <typename Buffers, typename Handler>
  void async_read_some(const Buffers& buffers, Handler&& handler) {
    attachOnce();
    auto executor = asio::get_associated_executor(handler, socket.get_executor());
    socket.async_read_some(
        buffers, asio::bind_executor(executor, [guard = guard, peer = peer, inner = std::forward<Handler>(handler)](
                                                   const asio::error_code& error, std::size_t length) mutable {
          if (!error && length > 0) guard->received(peer);
          inner(error, length);
        }));
  }

  template <typename Buffers, typename Handler>
  void async_write_some(const Buffers& buffers, Handler&& handler) {
    auto executor = asio::get_associated_executor(handler, socket.get_executor());
    socket.async_write_some(
        buffers, asio::bind_executor(executor, [guard = guard, peer = peer, inner = std::forward<Handler>(handler)](
                                                   const asio::error_code& error, std::size_t length) mutable {
          if (!error) guard->answered(peer);
          inner(error, length);
        }));
  }

 private:
  void attachOnce() {
    if (attached || !guard) return;
    asio::error_code error;
    peer = socket.remote_endpoint(error);
    if (error) return;
    attached = true;
    guard->attach(peer, socket.native_handle());
  }

  void releaseOnce() noexcept {
    if (!guard || !socket.is_open()) return;
    if (!attached) {
      // Admitted but never read from: the connection could not be set up.
      asio::error_code error;
      peer = socket.remote_endpoint(error);
      if (error) return;
    }
    attached = false;
    guard->release(peer);
  }

  asio::ip::tcp::socket socket;
  std::shared_ptr<ConnectionGuard> guard;
  ConnectionGuard::Endpoint peer;
  bool attached = false;
};

// Found by argument-dependent lookup from RESTinio's connection: plain TCP needs no handshake
// before reading and has no TLS socket to show to state listeners.
template <typename Connection, typename StartRead, typename Failed>
void prepare_connection_and_start_read(GuardedSocket&, Connection&, StartRead startRead, Failed) {
  startRead();
}

inline restinio::tls_socket_t* make_tls_socket_pointer_for_state_listener(GuardedSocket&) noexcept { return nullptr; }

}  // namespace zr

namespace restinio::impl {

/// Accept sockets that know the server's ConnectionGuard, which the settings carry as the
/// IP blocker.
template <>
class socket_supplier_t<zr::GuardedSocket> {
 protected:
  template <typename Settings>
  socket_supplier_t(Settings& settings, asio::io_context& context) : guard(settings.ip_blocker()), context(context) {
    while (sockets.size() < settings.concurrent_accepts_count()) sockets.emplace_back(context, guard);
  }
  virtual ~socket_supplier_t() = default;

  zr::GuardedSocket& socket(std::size_t index) { return sockets.at(index); }

  zr::GuardedSocket move_socket(std::size_t index) {
    zr::GuardedSocket fresh{context, guard};
    std::swap(fresh, sockets.at(index));
    return fresh;
  }

  std::size_t concurrent_accept_sockets_count() const { return sockets.size(); }

 private:
  std::shared_ptr<zr::ConnectionGuard> guard;
  asio::io_context& context;
  std::vector<zr::GuardedSocket> sockets;
};

}  // namespace restinio::impl

/*
 * Answers HTTP requests on a loopback port with canned replies, using one accept thread that hands
 * each connection to a detached worker. The constructor binds and listens before that thread
 * starts, so the port is known and clients can connect as soon as the object exists. The mutex
 * guards both the answer table and the count of running workers. Shutdown joins the accept thread
 * first, so the count can no longer grow, then waits for it to reach zero before closing the
 * listener.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace zr {
namespace {

// Returns a bound socket that the caller must close, and leaves the actual address in the
// argument. On failure it throws and no descriptor stays open.
int bindLoopback(sockaddr_in& address) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below writes the chosen one back into
  // address.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("bind failed");
  }
  return fd;
}

std::string statusText(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  sockaddr_in address{};
  listener = bindLoopback(address);
  boundPort = ntohs(address.sin_port);
  if (::listen(listener, 64) != 0) {
    ::close(listener);
    throw std::runtime_error("listen failed");
  }
  acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stopping = true;
  acceptor.join();
  std::unique_lock lock(mutex);
  workerEnded.wait(lock, [this] { return activeWorkers == 0; });
  ::close(listener);
}

void LoopbackHttpServer::serve(const std::string& path, Answer answer) {
  const std::lock_guard lock(mutex);
  answers[path] = std::move(answer);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(boundPort) + path;
}

void LoopbackHttpServer::acceptLoop() {
  while (!stopping) {
    pollfd waiting{listener, POLLIN, 0};
    // The 20 ms timeout lets the loop notice stopping; a blocking accept could hold up the
    // destructor's join until another client connected.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    ++connections;
    {
      // Counted before the thread starts, so the destructor cannot see zero while a worker is
      // about to run.
      const std::lock_guard lock(mutex);
      ++activeWorkers;
    }
    std::thread([this, connection] {
      handle(connection);
      const std::lock_guard lock(mutex);
      --activeWorkers;
      workerEnded.notify_all();
    }).detach();
  }
}

void LoopbackHttpServer::handle(int connection) {
  std::string request;
  char buffer[4096];
  // Reading stops at the blank line after the headers, so a request body is not waited for.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  // "GET /path HTTP/1.1": the path is the second word.
  const auto start = request.find(' ') + 1;
  // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, giving "/a". Without a space,
  // npos + 1 wraps to 0 and the whole text becomes the path.
  const std::string path = request.substr(start, request.find(' ', start) - start);
  Answer answer{404, "not found", 0};
  {
    const std::lock_guard lock(mutex);
    // The answer is copied so that the delay and the sending run without the lock.
    if (const auto it = answers.find(path); it != answers.end()) answer = it->second;
  }
  if (answer.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
  const std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " + statusText(answer.status) +
                            "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(answer.body.size()) +
                            "\r\nConnection: close\r\n\r\n" + answer.body;
  std::size_t sent = 0;
  while (sent < reply.size()) {
    // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE that
    // would end the process.
    const ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::close(connection);
}

int closedLoopbackPort() {
  sockaddr_in address{};
  const int fd = bindLoopback(address);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace zr

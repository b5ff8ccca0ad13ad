#pragma once

// A minimal blocking HTTP/1.1 client over loopback for tests: one request per connection.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>
#include <string>

namespace zr::test {

struct HttpResult {
  int status = 0;
  std::string headers;  ///< raw header block, lines separated by CRLF
  std::string body;

  /// Value of a header (case-insensitive name), empty when absent.
  std::string header(const std::string& name) const {
    std::string lowerHeaders;
    for (char c : headers) {
      lowerHeaders.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    std::string lowerName;
    for (char c : name) {
      lowerName.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    const auto at = lowerHeaders.find("\r\n" + lowerName + ":");
    if (at == std::string::npos) {
      return {};
    }
    const auto start = headers.find_first_not_of(' ', at + 3 + name.size());
    return headers.substr(start, headers.find("\r\n", start) - start);
  }
};

/// Opens a TCP connection to 127.0.0.1:port from the loopback address `source` (any of
/// 127.0.0.0/8, so tests can play several clients); throws when it fails.
inline int connectLoopback(int port, const char* source = "127.0.0.1") {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, source, &local.sin_addr);
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    close(fd);
    throw std::runtime_error("bind failed");
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0) {
      close(fd);
    }
    throw std::runtime_error("connect failed");
  }
  return fd;
}

/// Reads what the server sends until it closes the connection.
inline std::string readToEnd(int fd) {
  std::string answer;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) {
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  return answer;
}

/// Splits the first answer of `answer` into status, headers and body (status 0 when none).
inline HttpResult parseAnswer(const std::string& answer) {
  HttpResult result;
  const auto headerEnd = answer.find("\r\n\r\n");
  if (answer.rfind("HTTP/1.", 0) != 0 || headerEnd == std::string::npos) {
    return result;
  }
  result.status = std::stoi(answer.substr(9, 3));
  result.headers = answer.substr(0, headerEnd);
  result.body = answer.substr(headerEnd + 4);
  return result;
}

/// Sends raw request bytes and reads the whole answer (the request asks the server to close).
inline HttpResult sendRaw(int port, const std::string& request, const char* source = "127.0.0.1") {
  const int fd = connectLoopback(port, source);
  std::size_t sent = 0;
  while (sent < request.size()) {
    const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      break;
    }
    sent += static_cast<std::size_t>(n);
  }
  const std::string answer = readToEnd(fd);
  close(fd);
  return parseAnswer(answer);
}

/// GET `target` (path and query, already encoded) from the server on `port`.
inline HttpResult httpGet(int port, const std::string& target, const char* source = "127.0.0.1") {
  return sendRaw(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", source);
}

}  // namespace zr::test

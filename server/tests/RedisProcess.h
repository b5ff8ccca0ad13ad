#pragma once

// Starts a real redis-server on a free loopback port in a temporary folder and stops it again.
// Readiness is a PING answered, never a sleep.

#include <hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

extern char** environ;

namespace zr::test {

/// A loopback port that was free a moment ago.
inline int freePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("no free port");
  }
  close(fd);
  return ntohs(address.sin_port);
}

class RedisProcess {
 public:
  /// Starts redis-server with an append-only log; `syncEveryWrite` is the reference config
  /// (appendfsync always), otherwise the log is left to the kernel, for tests of behaviour only.
  /// `password`, when set, is required of every client (requirepass).
  explicit RedisProcess(bool syncEveryWrite, std::string password = {})
      : redisPort(freePort()), fsyncPolicy(syncEveryWrite ? "always" : "no"), password(std::move(password)) {
    // Another process may take the free port before redis-server binds it: try a few ports.
    for (int attempt = 1;; ++attempt) {
      try {
        start(std::chrono::seconds(20));
        return;
      } catch (const std::runtime_error&) {
        kill9();
        if (attempt == 3) {
          throw;
        }
        redisPort = freePort();
      }
    }
  }
  ~RedisProcess() { kill9(); }
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  int port() const { return redisPort; }
  std::string url() const { return "redis://127.0.0.1:" + std::to_string(redisPort); }

  /// Kills the server as a crash would; its files stay for a restart.
  void kill9() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      pid = -1;
    }
  }

  /// Starts it again on the same port and folder, from its append-only log.
  void restart(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    kill9();
    start(timeout);
  }

  /// Runs one command and gives its reply as text (an integer as digits, nil as empty).
  std::string command(const std::vector<std::string>& args) const {
    redisContext* context = redisConnect("127.0.0.1", redisPort);
    if (!context || context->err) {
      if (context) {
        redisFree(context);
      }
      throw std::runtime_error("cannot connect to redis");
    }
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& arg : args) {
      argv.push_back(arg.data());
      lengths.push_back(arg.size());
    }
    if (!password.empty()) {
      freeReplyObject(redisCommand(context, "AUTH %s", password.c_str()));
    }
    auto* reply =
        static_cast<redisReply*>(redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
    std::string text;
    if (reply && reply->type == REDIS_REPLY_INTEGER) {
      text = std::to_string(reply->integer);
    } else if (reply && reply->str) {
      text = std::string(reply->str, reply->len);
    }
    const bool failed = !reply || reply->type == REDIS_REPLY_ERROR;
    if (reply) {
      freeReplyObject(reply);
    }
    redisFree(context);
    if (failed) {
      throw std::runtime_error("redis command failed: " + text);
    }
    return text;
  }

 private:
  void start(std::chrono::milliseconds timeout) {
    std::vector<std::string> args{"redis-server",
                                  "--port",
                                  std::to_string(redisPort),
                                  "--bind",
                                  "127.0.0.1",
                                  "--dir",
                                  dir.folder().string(),
                                  "--save",
                                  "",
                                  "--appendonly",
                                  "yes",
                                  "--appendfsync",
                                  fsyncPolicy,
                                  "--daemonize",
                                  "no",
                                  "--logfile",
                                  "redis.log"};
    if (!password.empty()) {
      args.insert(args.end(), {"--requirepass", password});
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    if (posix_spawnp(&pid, "redis-server", nullptr, nullptr, argv.data(), environ) != 0) {
      pid = -1;
      throw std::runtime_error("cannot start redis-server: is it installed (scripts/install-deps)?");
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      try {
        if (command({"PING"}) == "PONG") {
          return;
        }
      } catch (const std::runtime_error&) {
        // Not listening yet, or still loading its log.
      }
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        pid = -1;
        throw std::runtime_error("redis-server exited at start; see its log in " + dir.folder().string());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    throw std::runtime_error("redis-server did not answer PING in time");
  }

  TempDir dir;
  int redisPort = 0;
  std::string fsyncPolicy;
  std::string password;
  pid_t pid = -1;
};

}  // namespace zr::test

#pragma once

// Starts the real zephyrun-server on a free loopback port for tests and stops it again.
// Readiness is the server's "listening on http://HOST:PORT" line, never a sleep.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace zr::test {

class ServerProcess {
 public:
  /// Starts `binary --port 0 extraArgs...` and waits (at most `timeout`) for its listening line.
  ServerProcess(const std::string& binary, const std::vector<std::string>& extraArgs,
                std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    int fds[2] = {-1, -1};
    if (pipe(fds) != 0) {
      throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> args{binary, "--port", "0"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      throw std::runtime_error("cannot start " + binary);
    }
    outputFd = fds[0];
    const std::string line = readLine(timeout);
    const std::string prefix = "listening on http://";
    if (line.rfind(prefix, 0) != 0) {
      kill9();
      throw std::runtime_error("server did not report listening, got: " + line);
    }
    listeningUrl = line.substr(prefix.size() - 7);
    listeningPort = std::stoi(line.substr(line.rfind(':') + 1));
  }

  ~ServerProcess() {
    if (pid > 0) {
      kill9();
    }
    if (outputFd >= 0) {
      close(outputFd);
    }
  }

  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return listeningPort; }
  const std::string& url() const { return listeningUrl; }

  /// Sends SIGTERM and waits; the exit status (or 128 + signal) of the server.
  int stop() { return signalAndWait(SIGTERM); }

  /// Kills the server without a chance to clean up, as a crash would.
  int kill9() { return signalAndWait(SIGKILL); }

 private:
  std::string readLine(std::chrono::milliseconds timeout) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char c = 0;
    while (true) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd fd{outputFd, POLLIN, 0};
      if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
        return line;
      }
      if (read(outputFd, &c, 1) != 1 || c == '\n') {
        return line;
      }
      line.push_back(c);
    }
  }

  int signalAndWait(int signal) {
    if (pid <= 0) {
      return -1;
    }
    ::kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  pid_t pid = -1;
  int outputFd = -1;
  int listeningPort = 0;
  std::string listeningUrl;
};

}  // namespace zr::test

namespace zr::test {

/// Runs the server binary with `args` to its end (for option handling); gives its exit status.
inline int runServerToExit(const std::string& binary, std::vector<std::string> args) {
  args.insert(args.begin(), binary);
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    return -1;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace zr::test

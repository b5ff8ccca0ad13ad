/*
 * Starts a browser process of its own, talks to it over two pipes and kills it when the object is
 * destroyed. The constructor spawns it, opens a tab and attaches a session, whose id later
 * commands carry. Use is synchronous: call() sends one command and reads until the answer with its
 * id arrives, and waitForLoad() reads until the load event. Both take messages from next() and
 * drop those they are not waiting for.
 */
#pragma once

// Drives headless Chromium over its DevTools protocol on a pipe (--remote-debugging-pipe:
// the browser reads NUL-terminated JSON commands on fd 3 and writes answers and events on fd 4).
// One page, one session; every wait has a deadline.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace zr::test {

class HeadlessChromium {
 public:
  using Json = nlohmann::json;

  /// The browser on PATH (chromium, chromium-headless-shell) or in ZR_CHROMIUM; empty when none.
  static std::string find() {
    // The variable wins over PATH, and its value is returned without a check that the file exists.
    if (const char* configured = std::getenv("ZR_CHROMIUM")) return configured;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin";
    std::size_t start = 0;
    // For "/a:/b" the first pass takes "/a" and moves start to 3; the second finds no colon, takes
    // the rest and stops. An earlier directory wins, and only within one directory does the
    // headless shell come first.
    while (start <= dirs.size()) {
      const std::size_t end = dirs.find(':', start);
      const std::filesystem::path dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
      for (const char* name : {"chromium-headless-shell", "chromium"}) {
        if (access((dir / name).c_str(), X_OK) == 0) return (dir / name).string();
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return {};
  }

  explicit HeadlessChromium(const std::string& binary) {
    // mkdtemp() replaces the X's in place, so the pattern must be a writable array. A profile of
    // its own keeps browsers running at the same time apart.
    char pattern[] = "/tmp/zr-chromium-XXXXXX";
    profile = mkdtemp(pattern);
    int toBrowser[2] = {-1, -1};
    int fromBrowser[2] = {-1, -1};
    if (pipe(toBrowser) != 0 || pipe(fromBrowser) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> args{binary,
                                  "--headless",
                                  "--disable-gpu",
                                  "--disable-quic",
                                  "--no-first-run",
                                  "--disable-background-networking",
                                  "--disable-component-update",
                                  "--disable-sync",
                                  "--hide-scrollbars",
                                  "--remote-debugging-pipe",
                                  "--user-data-dir=" + profile,
                                  "about:blank"};
    // The sandbox cannot start as root; users' runs keep it.
    if (geteuid() == 0) args.insert(args.begin() + 1, "--no-sandbox");
    // argv points into the strings of args, so args must be final before this loop and outlive the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toBrowser[0], 3);
    posix_spawn_file_actions_adddup2(&actions, fromBrowser[1], 4);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The browser has its own copies of these ends. If this process kept the writing end open,
    // read() would not report that the browser has gone.
    close(toBrowser[0]);
    close(fromBrowser[1]);
    writeFd = toBrowser[1];
    readFd = fromBrowser[0];
    if (rc != 0) throw std::runtime_error("cannot start " + binary);
    // No session exists yet, so these two commands go to the browser itself. With flatten, later
    // messages carry the session id at their top level, where call() puts it.
    const Json target = call("Target.createTarget", {{"url", "about:blank"}}, false);
    session = call("Target.attachToTarget", {{"targetId", target["targetId"]}, {"flatten", true}}, false)["sessionId"];
    // Without this the browser sends no page events, and waitForLoad() would run into its
    // deadline.
    call("Page.enable", Json::object());
    call("Runtime.enable", Json::object());
  }

  // The process is killed and reaped before its profile is removed. The error code keeps
  // remove_all() from throwing file system errors out of a destructor.
  ~HeadlessChromium() {
    if (writeFd >= 0) close(writeFd);
    if (readFd >= 0) close(readFd);
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(profile, ignored);
  }

  // A copy would own the same process, pipes and profile and clean them up twice.
  HeadlessChromium(const HeadlessChromium&) = delete;
  HeadlessChromium& operator=(const HeadlessChromium&) = delete;

  /// Sets the viewport in CSS pixels (a phone-like one below 600 px).
  void viewport(int width, int height) {
    call("Emulation.setDeviceMetricsOverride",
         {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", width < 600}});
  }

  /// Loads `url` and waits for its load event and its fonts.
  void open(const std::string& url) {
    call("Page.navigate", {{"url", url}});
    waitForLoad();
  }

  /// Waits for the next page load (after a navigation the page started itself) and its fonts.
  void waitForLoad() {
    waitForEvent("Page.loadEventFired");
    evaluate("document.fonts.ready.then(() => true)");
  }

  /// The value of a script expression (promises are awaited); throws on a script error.
  Json evaluate(const std::string& expression) {
    const Json result =
        call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}});
    if (result.contains("exceptionDetails")) throw std::runtime_error("script failed: " + result.dump());
    // A result without a value, such as undefined, comes back as a null Json.
    return result["result"].value("value", Json());
  }

  /// A PNG of the viewport.
  std::string screenshot() {
    const std::string encoded = call("Page.captureScreenshot", {{"format", "png"}})["data"];
    return decodeBase64(encoded);
  }

 private:
  Json call(const std::string& method, const Json& params, bool inSession = true) {
    Json message{{"id", ++lastId}, {"method", method}, {"params", params}};
    if (inSession) message["sessionId"] = session;
    // JSON escapes control characters inside strings, so the added NUL is the only one and marks
    // the end. A pipe may take fewer bytes than offered, hence the loop.
    const std::string text = message.dump() + '\0';
    for (std::size_t sent = 0; sent < text.size();) {
      const ssize_t n = write(writeFd, text.data() + sent, text.size() - sent);
      if (n <= 0) throw std::runtime_error("browser pipe closed");
      sent += static_cast<std::size_t>(n);
    }
    while (true) {
      const Json answer = next();
      // Events have no id and read as -1, which never matches because ids start at 1.
      if (answer.value("id", -1) != lastId) continue;
      if (answer.contains("error")) throw std::runtime_error(method + " failed: " + answer["error"].dump());
      return answer["result"];
    }
  }

  // Each message gets a fresh deadline in next(), so the 30 seconds limit a silence and not the
  // whole wait.
  void waitForEvent(const std::string& name) {
    while (next().value("method", "") != name) {
    }
  }

  // The next message from the browser, within the deadline.
  Json next() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (true) {
      // One read can bring several messages or part of one, so what follows the NUL stays in
      // pending for the next call.
      const auto end = pending.find('\0');
      if (end != std::string::npos) {
        const std::string text = pending.substr(0, end);
        pending.erase(0, end + 1);
        return Json::parse(text);
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      pollfd fd{readFd, POLLIN, 0};
      // The remaining time is tested first because a negative timeout makes poll() wait without
      // end.
      if (left <= 0 || poll(&fd, 1, static_cast<int>(left)) <= 0) throw std::runtime_error("browser did not answer");
      char buffer[65536];
      const ssize_t n = read(readFd, buffer, sizeof buffer);
      if (n <= 0) throw std::runtime_error("browser closed its pipe");
      pending.append(buffer, static_cast<std::size_t>(n));
    }
  }

  static std::string decodeBase64(const std::string& text) {
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (const char c : text) {
      int digit = -1;
      if (c >= 'A' && c <= 'Z') digit = c - 'A';
      if (c >= 'a' && c <= 'z') digit = c - 'a' + 26;
      if (c >= '0' && c <= '9') digit = c - '0' + 52;
      if (c == '+') digit = 62;
      if (c == '/') digit = 63;
      if (digit < 0) continue;
      // In "TWE=", T is 19 and W is 22, so value is 19 * 64 + 22 = 1238 with 12 bits; 1238 >> 4 =
      // 77 gives M and 4 bits remain. E adds 6 more, which give a, and the last 2 bits are
      // dropped. The = was skipped above.
      value = (value << 6) | static_cast<unsigned>(digit);
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        out.push_back(static_cast<char>((value >> bits) & 0xFFu));
      }
    }
    return out;
  }

  pid_t pid = -1;
  int writeFd = -1;
  int readFd = -1;
  int lastId = 0;
  std::string profile;
  std::string session;
  std::string pending;
};

}  // namespace zr::test

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

enum class LogLevel { Info, Warning };

/// Diagnostic log: plain text lines at two levels. Lines go to every attached sink
/// (stderr and an optional file in the game, a capture in tests).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  /// Writes an information line.
  void info(std::string_view text) { write(LogLevel::Info, text); }
  /// Writes a warning line.
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void write(LogLevel level, std::string_view text);

  /// Adds a sink that receives every further line.
  void addSink(Sink sink) { sinks.push_back(std::move(sink)); }

  /// A sink that prints "[info] text" / "[warning] text" lines to stderr.
  static Sink stderrSink();

 private:
  std::vector<Sink> sinks;
};

/// Keeps every line written to a log, for tests and the headless harness.
class LogCapture {
 public:
  struct Line {
    LogLevel level = LogLevel::Info;
    std::string text;
  };

  explicit LogCapture(Log& log);

  const std::vector<Line>& lines() const { return captured; }
  /// True when some line equals text exactly.
  bool contains(std::string_view text) const;
  /// Number of lines that equal text exactly.
  int count(std::string_view text) const;
  /// True when some line at the given level starts with prefix.
  bool containsPrefix(LogLevel level, std::string_view prefix) const;
  void clear() { captured.clear(); }

 private:
  std::vector<Line> captured;
};

}  // namespace zr

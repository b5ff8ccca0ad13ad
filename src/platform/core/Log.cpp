/*
 * Passes each line to the sinks in the order they were added; a capture is simply one more sink
 * that stores copies for later queries.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace zr {

void Log::write(LogLevel level, std::string_view text) {
  for (auto& sink : sinks) sink(level, text);
}

Log::Sink Log::stderrSink() {
  return [](LogLevel level, std::string_view text) {
    // The view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Info ? "[info]" : "[warning]", static_cast<int>(text.size()),
                 text.data());
  };
}

LogCapture::LogCapture(Log& log) {
  // The sink holds this pointer and Log offers no removal, so the capture must stay in place while
  // the log is written to.
  log.addSink([this](LogLevel level, std::string_view text) { captured.push_back({level, std::string(text)}); });
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(captured.begin(), captured.end(), [&](const Line& l) { return l.text == text; }));
}

bool LogCapture::containsPrefix(LogLevel level, std::string_view prefix) const {
  return std::any_of(captured.begin(), captured.end(), [&](const Line& l) {
    return l.level == level && std::string_view(l.text).substr(0, prefix.size()) == prefix;
  });
}

}  // namespace zr

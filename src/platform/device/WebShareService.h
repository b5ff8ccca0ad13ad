#pragma once

#include "platform/device/ShareNote.h"
#include "platform/device/ShareService.h"

namespace zr {

class Log;
struct Time;

/// Sharing in the browser: the system share sheet (navigator.share) where there is one,
/// otherwise the clipboard, with the same short note as the desktop.
class WebShareService final : public ShareService {
 public:
  static constexpr const char* copiedNote = "Copied to clipboard";

  WebShareService(Log& log, const Time& time) : log(log), time(time) {}

  void shareText(std::string_view text) override;
  const ShareNote& notes() const { return posted; }

 private:
  Log& log;
  const Time& time;
  ShareNote posted;
};

}  // namespace zr

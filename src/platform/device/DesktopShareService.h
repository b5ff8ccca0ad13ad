#pragma once

#include "platform/device/ShareNote.h"
#include "platform/device/ShareService.h"

namespace zr {

class Log;
struct Time;

/// Desktop sharing: copies the text to the clipboard and posts a short note for the UI to show.
class DesktopShareService final : public ShareService {
 public:
  static constexpr const char* copiedNote = "Copied to clipboard";

  DesktopShareService(Log& log, const Time& time) : log(log), time(time) {}

  void shareText(std::string_view text) override;
  const ShareNote& notes() const { return posted; }

 private:
  Log& log;
  const Time& time;
  ShareNote posted;
};

}  // namespace zr

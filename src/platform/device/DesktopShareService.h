#pragma once

#include "platform/device/NotedShareService.h"

namespace zr {

/// Desktop sharing: copies the text to the clipboard and posts a short note for the UI to show.
class DesktopShareService final : public NotedShareService {
 public:
  DesktopShareService(Log& log, const Time& time) : NotedShareService(log, time) {}

  void shareText(std::string_view text) override;
};

}  // namespace zr

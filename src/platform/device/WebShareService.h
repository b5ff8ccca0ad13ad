#pragma once

#include "platform/device/NotedShareService.h"

namespace zr {

/// Sharing in the browser: the system share sheet (navigator.share) where there is one,
/// otherwise the clipboard, with the same short note as the desktop.
class WebShareService final : public NotedShareService {
 public:
  WebShareService(Log& log, const Time& time) : NotedShareService(log, time) {}

  void shareText(std::string_view text) override;
};

}  // namespace zr

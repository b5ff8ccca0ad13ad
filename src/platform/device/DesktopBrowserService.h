#pragma once

#include "platform/device/ShareService.h"

namespace zr {

class Log;

/// Opens http and https addresses in the system browser (SDL_OpenURL); other schemes are refused.
class DesktopBrowserService final : public BrowserService {
 public:
  explicit DesktopBrowserService(Log& log) : log(log) {}
  void openUrl(std::string_view url) override;

 private:
  Log& log;
};

}  // namespace zr

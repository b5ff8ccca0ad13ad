#pragma once

#include "platform/device/ShareService.h"

namespace zr {

class Log;

/// Opens http and https addresses in a new browser tab; other schemes are refused.
class WebBrowserService final : public BrowserService {
 public:
  explicit WebBrowserService(Log& log) : log(log) {}
  void openUrl(std::string_view url) override;

 private:
  Log& log;
};

}  // namespace zr

#pragma once

#include <string>
#include <vector>

#include "platform/device/ShareService.h"

namespace zr {

/// Browser for tests: records the opened addresses.
class FakeBrowserService final : public BrowserService {
 public:
  void openUrl(std::string_view url) override { opened.emplace_back(url); }
  const std::vector<std::string>& openedUrls() const { return opened; }

 private:
  std::vector<std::string> opened;
};

}  // namespace zr

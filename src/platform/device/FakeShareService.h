#pragma once

#include <string>
#include <vector>

#include "platform/device/ShareService.h"

namespace zr {

/// Share sheet for tests: records the shared texts.
class FakeShareService final : public ShareService {
 public:
  void shareText(std::string_view text) override { shared.emplace_back(text); }
  const std::vector<std::string>& sharedTexts() const { return shared; }

 private:
  std::vector<std::string> shared;
};

}  // namespace zr

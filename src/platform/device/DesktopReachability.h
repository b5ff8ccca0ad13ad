#pragma once

#include <optional>

#include "platform/device/Reachability.h"

namespace zr {

/// Reachability on a desktop: any network interface that is up and not loopback counts as the
/// local network. A setting (or --offline) can force the answer.
class DesktopReachability final : public Reachability {
 public:
  explicit DesktopReachability(std::optional<NetworkReachability> forced = std::nullopt) : forced(forced) {}

  /// Forces the answer; nullopt goes back to looking at the interfaces.
  void setOverride(std::optional<NetworkReachability> value) { forced = value; }
  NetworkReachability reachability() const override;

 private:
  std::optional<NetworkReachability> forced;
};

}  // namespace zr

#pragma once

#include "platform/device/Reachability.h"

namespace zr {

/// Reachability in the browser, from navigator.onLine (the page cannot list network interfaces).
/// Online counts as the local network.
class WebReachability final : public Reachability {
 public:
  NetworkReachability reachability() const override;
};

}  // namespace zr

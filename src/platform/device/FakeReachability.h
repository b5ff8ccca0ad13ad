#pragma once

#include "platform/device/Reachability.h"

namespace zr {

/// Reachability for tests: answers whatever was last set (the local network until then).
class FakeReachability final : public Reachability {
 public:
  void set(NetworkReachability value) { current = value; }
  NetworkReachability reachability() const override { return current; }

 private:
  NetworkReachability current = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace zr

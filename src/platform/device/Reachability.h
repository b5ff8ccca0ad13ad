#pragma once

namespace zr {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2
};

/// Whether the device has a network connection (says nothing about a server being reachable).
class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual NetworkReachability reachability() const = 0;
};

}  // namespace zr

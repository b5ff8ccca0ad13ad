#pragma once

#include <string_view>

namespace zr {

/// Interstitial advertising.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool isReady(std::string_view placement) const = 0;
  virtual void show(std::string_view placement) = 0;
  /// An interstitial is on screen. It takes every pointer and key until it is closed, and the
  /// game beneath sees none of them.
  virtual bool isShowing() const = 0;
};

}  // namespace zr

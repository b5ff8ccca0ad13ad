#pragma once

#include <string>
#include <vector>

#include "platform/device/AdService.h"

namespace zr {

/// Ads for tests: records calls; placements are ready once initialised unless setReady(false).
/// A shown ad stays on screen until close().
class FakeAdService final : public AdService {
 public:
  void initialize(std::string_view id, bool test) override {
    initialized = true;
    initializedGameId = id;
    initializedTestMode = test;
  }
  bool isReady(std::string_view) const override { return initialized && ready; }
  void show(std::string_view placement) override {
    shown.emplace_back(placement);
    showing = true;
  }
  bool isShowing() const override { return showing; }

  /// The player closes the ad on screen.
  void close() { showing = false; }
  void setReady(bool value) { ready = value; }
  bool isInitialized() const { return initialized; }
  const std::string& gameId() const { return initializedGameId; }
  bool testMode() const { return initializedTestMode; }
  /// Placements passed to show(), in order.
  const std::vector<std::string>& shownPlacements() const { return shown; }

 private:
  bool initialized = false;
  bool ready = true;
  bool showing = false;
  std::string initializedGameId;
  bool initializedTestMode = false;
  std::vector<std::string> shown;
};

}  // namespace zr

#pragma once

#include <string>

#include "platform/device/AdService.h"

namespace zr {

class Log;
struct Time;

/// Desktop ads: a house interstitial over the screen. The UI layer draws it while isShowing()
/// and offers the close control once canClose().
class DesktopAdService final : public AdService {
 public:
  static constexpr float closeDelaySeconds = 2.0f;

  DesktopAdService(Log& log, const Time& time) : log(log), time(time) {}

  void initialize(std::string_view gameId, bool testMode) override;
  /// Ready once initialised.
  bool isReady(std::string_view placement) const override;
  void show(std::string_view placement) override;

  bool isShowing() const override { return showing; }
  /// Placement of the interstitial on screen (or last shown).
  const std::string& shownPlacement() const { return placement; }
  /// Game time at which the interstitial appeared.
  float shownAt() const { return showTime; }
  /// True when the close control should be offered at game time now.
  bool canClose(float now) const { return showing && now - showTime >= closeDelaySeconds; }
  /// Hides the interstitial and logs that it was closed.
  void close();

 private:
  Log& log;
  const Time& time;
  bool initialized = false;
  bool showing = false;
  float showTime = 0.0f;
  std::string placement;
};

}  // namespace zr

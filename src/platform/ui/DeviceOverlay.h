#pragma once

#include "platform/ui/BitmapFont.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiLayer.h"

namespace zr {

class DesktopAdService;
class ShareNote;
class Display;
struct Time;

/// What the desktop's device services show over every screen: the house interstitial of the
/// ad service (closed by its close control, which appears after two seconds) and the short
/// "Copied to clipboard" note of the share service.
class DeviceOverlay final : public UiLayer {
 public:
  DeviceOverlay(DesktopAdService& ads, const ShareNote& shareNote, const Time& time, const Display& display);

  int sortingOrder() const override { return 1000; }
  void handlePointer(const Input& input) override;
  void draw(RenderBackend& backend) override;

 private:
  Rect closeButton() const;

  DesktopAdService& ads;
  const ShareNote& shareNote;
  const Time& time;
  const Display& display;
  BitmapFont font;
  TextFit fit;  // reused by every text drawn, so a drawn frame allocates nothing
};

}  // namespace zr

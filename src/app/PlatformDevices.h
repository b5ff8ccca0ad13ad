#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/ServiceHost.h"

namespace zr {

class DesktopAdService;
class ShareNote;

struct PlatformDeviceOptions {
  std::filesystem::path profileDir;
  bool offline = false;
  bool headless = false;
  std::string remoteConfigUrl;
  float requestTimeoutSeconds = 10.0f;
};

/// What the device overlay shows of the services built: the house ad and the share note.
struct OverlaySources {
  DesktopAdService* ads = nullptr;
  const ShareNote* shareNote = nullptr;
};

/// The real device services of this build: the desktop's (DesktopDevices.cpp) or the browser's
/// (WebDevices.cpp). Fills overlay with the services the device overlay draws.
DeviceServices makePlatformDevices(ServiceHost& host, const PlatformDeviceOptions& options, OverlaySources& overlay);

}  // namespace zr

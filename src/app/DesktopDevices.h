#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/ServiceHost.h"

namespace zr {

struct DesktopDeviceOptions {
  std::filesystem::path profileDir;
  bool offline = false;
  bool headless = false;
  std::string remoteConfigUrl;
  float requestTimeoutSeconds = 10.0f;
};

/// The real device services of the desktop build.
DeviceServices makeDesktopDevices(ServiceHost& host, const DesktopDeviceOptions& options);

}  // namespace zr

#pragma once

#include <memory>

#include "platform/audio/AudioDevice.h"

namespace zr {

class Log;
struct Time;

/// The mixer when wantSound and a device opens, otherwise the silent backend (logged as info).
std::unique_ptr<AudioDevice> createAudioDevice(Log& log, const Time& time, bool wantSound);

}  // namespace zr

#pragma once

#include "platform/audio/AudioClip.h"

namespace zr {

/// The sounds a secondary screen plays: its buttons' click and the quiet menu track.
struct ScreenSounds {
  AudioClipRef click;
  AudioClipRef menuMusic;
};

}  // namespace zr

#pragma once

#include "platform/audio/AudioClip.h"

namespace zr {

class AudioSource;

/// Plays the sound of a buy attempt from its start: a sound still playing is stopped first.
void playCoinSound(AudioSource& source, const AudioClipRef& clip);

}  // namespace zr

/*
 * Switches one audio source to the given clip, stopping it before the change.
 */
#include "ui/CoinSound.h"

#include "platform/audio/AudioSource.h"

namespace zr {

void playCoinSound(AudioSource& source, const AudioClipRef& clip) {
  if (source.isPlaying()) source.stop();
  source.setClip(clip);
  source.play();
}

}  // namespace zr

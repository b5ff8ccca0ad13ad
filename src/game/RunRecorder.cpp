/*
 * Fills a Replay between begin() and finish(): fixed updates add the thrust steps, updates add the
 * frame durations. Both leave out the frame begin() was called in, so steps and durations cover
 * the same frames.
 */
#include "game/RunRecorder.h"

#include "field/PlayerController.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"

namespace zr {

void RunRecorder::begin(const Replay& header) {
  run = Replay{};
  run.contentVersion = header.contentVersion;
  run.chapterId = header.chapterId;
  run.playerId = header.playerId;
  run.jetpackId = header.jetpackId;
  run.seed = header.seed;
  run.startX = header.startX;
  run.startY = header.startY;
  run.startSpeedX = header.startSpeedX;
  run.startSpeedY = header.startSpeedY;
  run.reserve(reservedFrames, reservedFrames);
  startFrame = services().time.frameCount;
  lastFrameAdded = startFrame;
  isRecording = true;
}

const Replay& RunRecorder::finish(int score, int coins, bool died) {
  // The frame the run ended in counts whether or not this component has seen it yet.
  if (isRecording) addFrame();
  isRecording = false;
  run.score = score;
  run.coins = coins;
  // Steps count from 1 here: a death after 240 recorded steps gives 240.
  run.deathStep = died ? run.stepCount() : -1;
  return run;
}

void RunRecorder::onFixedUpdate() {
  if (!isRecording || services().time.frameCount <= startFrame) return;
  run.addStep(player.flying());
}

void RunRecorder::onUpdate() {
  if (isRecording) addFrame();
}

void RunRecorder::addFrame() {
  const Time& time = services().time;
  // finish() and onUpdate() may both run in one frame, in either order; the frame number keeps its
  // duration from being added twice.
  if (time.frameCount <= lastFrameAdded) return;
  lastFrameAdded = time.frameCount;
  run.addFrame(time.frameDuration);
}

}  // namespace zr

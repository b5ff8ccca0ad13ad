/*
 * Plays queued banners one at a time through a four-phase cycle. show only adds to the queue;
 * onUpdate takes the front item when idle, waits for the slide in, holds, and waits for the slide
 * out. Each update makes at most one phase change, so the next banner starts no earlier than the
 * update after the last one ended.
 */
#include "ui/RunBanner.h"

#include <utility>

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/ui/PanelAnimator.h"
#include "platform/ui/Text.h"

namespace zr {

namespace {

// current() returns a reference, so the empty answer needs a string that outlives the call.
const std::string none;

}  // namespace

void RunBanner::onCreate() { panel.setDuration(slideSeconds); }

void RunBanner::setReducedMotion(bool value) { panel.setDuration(value ? 0.0f : slideSeconds); }

void RunBanner::show(std::string text, Color colour) { queue.push_back({std::move(text), colour}); }

const std::string& RunBanner::current() const { return phase == Phase::Idle ? none : label.text(); }

void RunBanner::onUpdate() {
  switch (phase) {
    case Phase::Idle:
      if (queue.empty()) return;
      label.setText(std::move(queue.front().text));
      label.setColor(queue.front().colour);
      // Popped only after both fields are used, since front() refers into the queue.
      queue.pop_front();
      panel.setBool(PanelAnimator::displayedParameter, true);
      phase = Phase::Entering;
      return;
    case Phase::Entering:
      if (panel.isAnimating()) return;
      // The hold counts from the end of the slide in, so the slide takes nothing from the 1.2 s.
      leaveAt = services().time.time + holdSeconds;
      phase = Phase::Holding;
      return;
    case Phase::Holding:
      if (services().time.time < leaveAt) return;
      panel.setBool(PanelAnimator::displayedParameter, false);
      phase = Phase::Leaving;
      return;
    case Phase::Leaving:
      if (!panel.isAnimating()) phase = Phase::Idle;
      return;
  }
}

}  // namespace zr

#include "pixelui/SwipeDetector.h"

#include <cmath>

#include "platform/core/Services.h"
#include "platform/input/Input.h"

namespace zr {

SwipeEvent SwipeDetector::OnSwipe;

void SwipeDetector::onUpdate() {
  for (const Touch& touch : services().input.touches()) {
    // A touch that went down and up within one frame reads Ended: its reference point is still
    // where it went down, never the previous gesture's.
    if (touch.beganThisFrame) {
      fingerUpPosition = touch.startPosition;
      fingerDownPosition = touch.startPosition;
    }
    if (!detectSwipeOnlyAfterRelease && touch.phase == TouchPhase::Moved) {
      fingerDownPosition = touch.position;
      DetectSwipe();
    }
    if (touch.phase == TouchPhase::Ended) {
      fingerDownPosition = touch.position;
      DetectSwipe();
    }
  }
}

void SwipeDetector::DetectSwipe() {
  if (!SwipeDistanceCheckMet()) return;
  if (IsVerticalSwipe()) {
    SendSwipe(fingerDownPosition.y - fingerUpPosition.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down);
  } else {
    SendSwipe(fingerDownPosition.x - fingerUpPosition.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left);
  }
  // A continuing drag is measured afresh from the point of this swipe.
  fingerUpPosition = fingerDownPosition;
}

bool SwipeDetector::IsVerticalSwipe() const { return VerticalMovementDistance() > HorizontalMovementDistance(); }

bool SwipeDetector::SwipeDistanceCheckMet() const {
  return VerticalMovementDistance() > minDistanceForSwipe || HorizontalMovementDistance() > minDistanceForSwipe;
}

float SwipeDetector::VerticalMovementDistance() const { return std::fabs(fingerDownPosition.y - fingerUpPosition.y); }

float SwipeDetector::HorizontalMovementDistance() const { return std::fabs(fingerDownPosition.x - fingerUpPosition.x); }

void SwipeDetector::SendSwipe(SwipeDirection direction) const {
  OnSwipe.raise({fingerDownPosition, fingerUpPosition, direction});
}

}  // namespace zr

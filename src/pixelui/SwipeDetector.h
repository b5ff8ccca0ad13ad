#pragma once

#include "pixelui/SwipeData.h"
#include "pixelui/SwipeDirection.h"
#include "pixelui/SwipeEvent.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace zr {

/// Watches the touches each frame and reports swipes in four directions through OnSwipe.
/// All touches share one pair of positions; fingers are not told apart.
class SwipeDetector : public Component {
 public:
  /// Shared by every detector and outlives all screens; subscribers stay until they unsubscribe.
  static SwipeEvent OnSwipe;

  Vec2 fingerDownPosition{};
  Vec2 fingerUpPosition{};
  bool detectSwipeOnlyAfterRelease = false;
  float minDistanceForSwipe = 20.0f;

 protected:
  void onUpdate() override;

 private:
  void DetectSwipe();
  bool IsVerticalSwipe() const;
  bool SwipeDistanceCheckMet() const;
  float VerticalMovementDistance() const;
  float HorizontalMovementDistance() const;
  void SendSwipe(SwipeDirection direction) const;
};

}  // namespace zr

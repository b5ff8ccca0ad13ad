#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace zr {

/// Orthographic world camera looking down the z axis from its transform's position.
/// The visible width is fixed (viewWidth world units) and the visible height follows the screen
/// aspect, so every portrait screen from 9:16 to 9:21 shows the whole play field across.
/// Screens wider than minVisibleHeight allows keep the height and letterbox the field's width.
/// Screen coordinates are pixels with the origin at the bottom-left, y up.
class Camera : public Component {
 public:
  /// World units visible across the screen.
  float viewWidth = 11.25f;
  /// The visible height never drops below this (the height 9:16 shows of viewWidth).
  float minVisibleHeight = 20.0f;
  Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  /// Moves the picture by this many world units without moving the camera (a screen shake):
  /// what follows the camera's position, spawn points and the boundary, stays where it is.
  Vec2 shakeOffset{};

  /// Half the visible height in world units on a screen of this size.
  float orthographicSize(Vec2 screenSize) const;
  /// Screen pixels per world unit.
  float pixelsPerUnit(Vec2 screenSize) const;
  /// The world rectangle shown on a screen of this size.
  Rect visibleRect(Vec2 screenSize) const;
  /// The screen pixels the play field's width covers: the whole screen in portrait, a centred
  /// column on screens wider than 9:16, whose side bars show nothing of the world.
  Rect fieldViewport(Vec2 screenSize) const;
  /// Maps world xy to screen pixels.
  Affine2 worldToScreenMatrix(Vec2 screenSize) const;
  Vec2 worldToScreen(Vec2 world, Vec2 screenSize) const;
  Vec2 screenToWorld(Vec2 screen, Vec2 screenSize) const;

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace zr

#pragma once

#include "platform/core/Math.h"

namespace zr {

/// The tuning of the play field in one place. Lengths are world units, times seconds.
struct FieldFeel {
  /// Earth-like pull, doubled on the character by gravityScale: the default 84 of thrust on a
  /// mass of 1 lifts it at about 64 units/s² net, so the 9 units/s cap is reached in 0.15 s.
  static constexpr Vec2 gravity{0.0f, -9.81f};
  /// Doubled so a released jetpack turns a full climb round in half a second and a short tap
  /// reads as a hop, not a float. A character released level with the camera falls out of the
  /// view in about 1.3 s: time to let an enemy pass and thrust again.
  static constexpr float gravityScale = 2.0f;
  /// Light damping softens the turn from rising to falling without hiding the speed cap.
  static constexpr float drag = 0.5f;
  /// 60 steps a second keeps the fastest enemy (about 6.6 units/s) well under Box2D's 2 units a step.
  static constexpr float fixedDeltaTime = 1.0f / 60.0f;
  /// About 11 units across at 9:16 (20 units tall): room to see an enemy cross for ~2 s.
  static constexpr float cameraViewWidth = 11.25f;
  static constexpr float cameraViewHeight = 20.0f;
  /// The character's picture is 12 × 16 px at 8 px a unit, its body 11 × 16 px (1.375 × 2 units);
  /// the box is 80% of the body, so a graze that looks like a miss is one.
  static constexpr Vec2 characterBoxSize{1.1f, 1.6f};
  /// The coin's picture is 8 px (1 unit) across; the catalog gives its circle a radius of 0.6,
  /// 20% wider than the picture, so a coin brushed in passing still counts.
  static constexpr float coinRadius = 0.6f;
  /// Spawn points just outside the left and right edges, so enemies fly in rather than pop up.
  static constexpr float spawnPointX = 6.5f;
  /// Heights of the three spawn points per side, relative to the camera: all in the upper half,
  /// so every enemy is seen coming at least 2 units above a character held level with the camera.
  static constexpr float spawnPointHeights[3] = {2.0f, 5.0f, 8.0f};
  /// The boundary encloses the view plus a margin wide enough for the spawn points and an
  /// enemy's half width. It is as tall as the tallest view (9:21), so a character is caught only
  /// once it has sunk out of sight on every portrait screen.
  static constexpr Vec2 boundarySize{15.0f, cameraViewWidth * 21.0f / 9.0f};
  /// Background tiles are drawn at the size of the 9:16 view (90 × 160 px pictures at 8 px a
  /// unit), so one tile fills the screen across and the column scrolls one screen per tile.
  static constexpr Vec2 backgroundTileSize{11.25f, 20.0f};
  /// Tiles in the ring. A tile is lifted only once the camera has risen a whole tile since the
  /// last lift, so each lift lags by up to one step's climb and the lag adds up over a run. Five
  /// tiles keep a 9:21 view covered for a climb of over 8,000 units (a score above 2,000) at the
  /// template's top speed of 20 units/s, with the camera starting 5 units above tile 0's centre.
  static constexpr int backgroundTileCount = 5;
  /// Tiles draw behind everything; decorations just above them, below enemies, coins and pilot.
  static constexpr int backgroundSortingOrder = -100;
  static constexpr int decorationSortingOrder = -90;
};

}  // namespace zr

#pragma once

#include "platform/core/Math.h"

namespace zr {

/// The tuning of the play field in one place. Lengths are world units, times seconds.
struct FieldFeel {
  /// Earth-like pull; with the default 84 N of thrust on 1 kg the net lift is about 74 units/s².
  static constexpr Vec2 gravity{0.0f, -9.81f};
  /// Doubled so a released jetpack drops quickly and a short tap reads as a hop, not a float.
  static constexpr float gravityScale = 2.0f;
  /// Light damping softens the turn from rising to falling without hiding the speed cap.
  static constexpr float drag = 0.5f;
  /// 60 steps a second keeps the fastest enemy (about 6.6 units/s) well under Box2D's 2 units a step.
  static constexpr float fixedDeltaTime = 1.0f / 60.0f;
  /// About 11 units across at 9:16 (20 units tall): room to see an enemy cross for ~2 s.
  static constexpr float cameraViewWidth = 11.25f;
  static constexpr float cameraViewHeight = 20.0f;
  /// The character's picture is 1 unit; its box is 80% so a graze that looks like a miss is one.
  static constexpr Vec2 characterSpriteSize{1.0f, 1.0f};
  static constexpr Vec2 characterBoxSize{0.8f, 0.8f};
  /// The coin's picture is 0.6 units across; its circle is 20% wider so near misses still count.
  static constexpr float coinSpriteSize = 0.6f;
  static constexpr float coinRadius = 0.36f;
  /// Spawn points just outside the left and right edges, so enemies fly in rather than pop up.
  static constexpr float spawnPointX = 6.5f;
  /// Heights of the three spawn points per side, relative to the camera: all in the upper half,
  /// so every enemy is seen coming at least 2 units above a character held level with the camera.
  static constexpr float spawnPointHeights[3] = {2.0f, 5.0f, 8.0f};
  /// The boundary encloses the view plus a margin wide enough for the spawn points and an
  /// enemy's half width; its lower edge is the bottom of the view, where a sinking run ends.
  static constexpr Vec2 boundarySize{15.0f, 20.0f};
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

#pragma once

#include <span>
#include <vector>

#include "field/BackgroundSpawnState.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace zr {

class Camera;
class GameObject;
class LevelTemplate;
class SpriteRenderer;

/// The scrolling backdrop: a fixed ring of tiles in one column. Whenever the camera has risen
/// by more than a tile, the lowest tile is lifted to the top, dressed in the current level's look
/// and strewn with fresh decorations. A level change shows from the next lifted tile on.
class BackgroundSpawnController final : public Component {
 public:
  /// backgrounds holds the tiles' renderers (at least one); the drawn size of tile 0 at start is
  /// the size of every tile. Decorations are placed under backgroundObjParent.
  /// emptyBackgroundSprite is the plain picture tinted with a level's colour where the level has
  /// no picture of its own.
  BackgroundSpawnController(Camera& cam, std::vector<SpriteRenderer*> backgrounds, GameObject& backgroundObjParent,
                            SpriteRef emptyBackgroundSprite);

  /// Hands a level over; the next physics step takes it over. isStartLevel rebuilds the whole
  /// column (a chapter start). The level is owned by the catalog and must outlive the screen.
  void setLevel(const LevelTemplate& levelTemplate, bool isStartLevel);
  /// Takes the handed-in level over; run by the component once per hand-over.
  void loadNewLevel();
  /// Gives tile i the look of the current state and advances the state.
  void setBackgroundSpriteByIdx(int i);

  /// The decorations that currently belong to tile i.
  std::span<GameObject* const> getBackgroundObjects(int i) const;
  int getLastBackgroundIdx() const { return lastBackgroundIdx; }
  BackgroundSpawnState getBackgroundSpawnState() const { return backgroundSpawnState; }
  const LevelTemplate* getCurrentLevel() const { return currentLevel; }
  /// Tile height and width in world units, measured at start.
  float getOffset() const { return offset; }
  float getBackgroundWidth() const { return backgroundWidth; }

 protected:
  void onStart() override;
  void onFixedUpdate() override;

 private:
  void repositionBackground();
  void spawnBackgroundObject(int backgroundIdx);
  void removeBackgroundObjectsByIdx(int i);
  void removeAllBackgroundObjects();
  Vec2 cameraPosition() const;

  Camera& cam;
  std::vector<SpriteRenderer*> backgrounds;
  std::vector<std::vector<GameObject*>> backgroundObjects;
  GameObject& backgroundObjParent;
  SpriteRef emptyBackgroundSprite;
  int lastBackgroundIdx = 0;
  const LevelTemplate* currentLevel = nullptr;
  BackgroundSpawnState backgroundSpawnState = BackgroundSpawnState::TRANSITION;
  Vec2 lastPosition{};
  float offset = 0.0f;
  float backgroundWidth = 0.0f;
  const LevelTemplate* newLevel = nullptr;
  bool isNewLevelStart = false;
  bool isNewLevelLoaded = false;
};

}  // namespace zr

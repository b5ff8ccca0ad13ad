/*
 * Each physics step compares the camera's height with the one noted at the last lift and, once
 * more than a tile height lies between them, moves one tile to the top. setLevel only parks a
 * level; the step adopts it after its lift test. onStart must have run by then, since it measures
 * the tiles and sizes the decoration lists. A state advanced by dressing tiles picks each picture,
 * and lastBackgroundIdx names the next tile to lift.
 */
#include "field/BackgroundSpawnController.h"

#include <cmath>
#include <utility>

#include "data/LevelTemplate.h"
#include "field/FieldFeel.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {

namespace {

// The most decorations one tile gets; the lists reserve it so lifts never grow them.
constexpr int maxBackgroundObjects = 9;

}  // namespace

BackgroundSpawnController::BackgroundSpawnController(Camera& cam, std::vector<SpriteRenderer*> backgrounds,
                                                     GameObject& backgroundObjParent, SpriteRef emptyBackgroundSprite)
    : cam(cam),
      backgrounds(std::move(backgrounds)),
      backgroundObjParent(backgroundObjParent),
      emptyBackgroundSprite(std::move(emptyBackgroundSprite)) {}

void BackgroundSpawnController::setLevel(const LevelTemplate& levelTemplate, bool isStartLevel) {
  newLevel = &levelTemplate;
  isNewLevelStart = isStartLevel;
  isNewLevelLoaded = false;
}

// Before onStart this is empty for whatever index is given; afterwards i must be a valid tile
// index. The span views the live list, so it must not be kept across a lift of that tile.
std::span<GameObject* const> BackgroundSpawnController::getBackgroundObjects(int i) const {
  if (backgroundObjects.empty()) return {};
  return backgroundObjects[static_cast<std::size_t>(i)];
}

void BackgroundSpawnController::onStart() {
  // The bounds of tile 0's drawn quad as the screen set it up; later pictures keep this size.
  const Affine2 quad = backgrounds.front()->worldQuad();
  // Summing absolute values gives the axis-aligned size even for a turned or mirrored quad: a = 0
  // with c = -11.25 still yields a width of 11.25.
  backgroundWidth = std::fabs(quad.a) + std::fabs(quad.c);
  offset = std::fabs(quad.b) + std::fabs(quad.d);
  backgroundObjects.assign(backgrounds.size(), {});
  for (auto& list : backgroundObjects) list.reserve(maxBackgroundObjects);
}

void BackgroundSpawnController::onFixedUpdate() {
  // The lift test runs before a hand-over, so it still sees the level of the last step.
  if (currentLevel != nullptr && cameraPosition().y > lastPosition.y + offset) {
    // The camera's actual height is noted, not the threshold: with tiles 20 high, a lift at 20.3
    // makes the next one due above 40.3.
    lastPosition = cameraPosition();
    repositionBackground();
  }
  if (!isNewLevelLoaded) {
    loadNewLevel();
    isNewLevelLoaded = true;
  }
}

void BackgroundSpawnController::loadNewLevel() {
  // Without a chapter start only the state is reset, so the standing tiles keep their look and the
  // next lifted one shows the transition.
  backgroundSpawnState = BackgroundSpawnState::TRANSITION;
  currentLevel = newLevel;
  newLevel = nullptr;
  if (!isNewLevelStart) return;

  removeAllBackgroundObjects();
  lastPosition = cameraPosition();
  const int count = static_cast<int>(backgrounds.size());
  for (int i = 0; i < count; ++i) {
    setBackgroundSpriteByIdx(i);
    backgrounds[static_cast<std::size_t>(i)]->transform().setPosition({0.0f, offset * static_cast<float>(i), 0.0f});
    // Tile 0 is the one in view at a chapter start; it stays bare.
    if (i >= 1) {
      lastBackgroundIdx = i;
      spawnBackgroundObject(i);
    }
  }
  // Tile 0 is the lowest after the rebuild, so it must be the first to be lifted.
  lastBackgroundIdx = 0;
}

void BackgroundSpawnController::setBackgroundSpriteByIdx(int i) {
  SpriteRenderer& tile = *backgrounds[static_cast<std::size_t>(i)];
  const LevelTemplate& level = *currentLevel;
  // A missing picture shows as the plain one in the level's colour.
  const auto dress = [&](const SpriteRef& picture) {
    tile.sprite = picture ? picture : emptyBackgroundSprite;
    tile.color = picture ? Color::fromBytes(255, 255, 255) : level.mainBackgroundColor;  // pictures untinted
  };
  switch (backgroundSpawnState) {
    case BackgroundSpawnState::TRANSITION:
      dress(level.transitionBackground);
      // A level without a main picture gets one plain tile in between, so the camera's background
      // colour changes with the third tile dressed instead of the second.
      backgroundSpawnState = level.mainBackground ? BackgroundSpawnState::MAIN : BackgroundSpawnState::AFTER_TRANSITION;
      break;
    case BackgroundSpawnState::AFTER_TRANSITION:
      dress(nullptr);
      backgroundSpawnState = BackgroundSpawnState::MAIN;
      break;
    case BackgroundSpawnState::MAIN:
      dress(level.mainBackground);
      cam.backgroundColor = level.mainBackgroundColor;
      break;
  }
}

void BackgroundSpawnController::repositionBackground() {
  const int k = lastBackgroundIdx;
  setBackgroundSpriteByIdx(k);
  Transform& tile = backgrounds[static_cast<std::size_t>(k)]->transform();
  const Vec3 p = tile.position();
  // Rising by the whole ring puts the tile right above the highest: of five tiles 20 high, the one
  // at 0 goes to 100, above the one at 80. This must precede the spawning, which scatters
  // decorations around the tile's new position.
  tile.setPosition({p.x, p.y + static_cast<float>(backgrounds.size()) * offset, 0.0f});
  removeBackgroundObjectsByIdx(k);
  spawnBackgroundObject(k);
  lastBackgroundIdx = k + 1 == static_cast<int>(backgrounds.size()) ? 0 : k + 1;
}

void BackgroundSpawnController::spawnBackgroundObject(int backgroundIdx) {
  const std::vector<ObjectModel>& models = currentLevel->backgroundObjects;
  if (models.empty()) return;
  Random& random = services().random;
  const Vec3 centre = backgrounds[static_cast<std::size_t>(backgroundIdx)]->transform().position();
  std::vector<GameObject*>& list = backgroundObjects[static_cast<std::size_t>(backgroundIdx)];
  // The integer range excludes its upper bound, as the index draw below relies on, so this gives 3
  // to 9 decorations and stays within the reserved capacity.
  const int count = random.range(3, maxBackgroundObjects + 1);
  for (int n = 0; n < count; ++n) {
    // The draws keep this order: kind, opacity, x, y.
    const int kind = random.range(0, static_cast<int>(models.size()));
    const int opacity = random.range(100, 220);
    const float x = random.range(centre.x - backgroundWidth * 0.5f, centre.x + backgroundWidth * 0.5f);
    const float y = random.range(centre.y - offset * 0.5f, centre.y + offset * 0.5f);
    GameObject& decoration = scene().instantiate(models[static_cast<std::size_t>(kind)], {x, y, 0.0f});
    // Decorations hang under a shared parent, not under their tile, so a lift does not carry them
    // along and has to replace them.
    decoration.transform().setParent(&backgroundObjParent.transform());
    if (auto* sprite = decoration.getComponentInChildren<SpriteRenderer>(true)) {
      sprite->color = Color::fromBytes(255, 255, 255, opacity);
      sprite->sortingOrder = FieldFeel::decorationSortingOrder;
    }
    list.push_back(&decoration);
  }
}

void BackgroundSpawnController::removeBackgroundObjectsByIdx(int i) {
  std::vector<GameObject*>& list = backgroundObjects[static_cast<std::size_t>(i)];
  for (GameObject* decoration : list) scene().destroy(*decoration);
  list.clear();
}

void BackgroundSpawnController::removeAllBackgroundObjects() {
  for (int i = 0; i < static_cast<int>(backgrounds.size()); ++i) removeBackgroundObjectsByIdx(i);
}

Vec2 BackgroundSpawnController::cameraPosition() const {
  const Vec3 p = cam.transform().position();
  return {p.x, p.y};
}

}  // namespace zr

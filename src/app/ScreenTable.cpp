#include "app/ScreenTable.h"

#include "platform/assets/AssetCache.h"
#include "platform/engine/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zr {

namespace {

constexpr float worldPixelsPerUnit = 8.0f;

GameObject& spriteObject(Scene& scene, const char* name, const char* path, Vec3 position, int order, GameObject* parent = nullptr) {
  GameObject& object = scene.createObject(name, parent);
  object.transform().setLocalPosition(position);
  auto& sprite = object.addComponent<SpriteRenderer>();
  sprite.sprite = scene.services().assets.sprite(path, worldPixelsPerUnit);
  sprite.sortingOrder = order;
  return object;
}

Text& label(Scene& scene, GameObject& canvas, const char* name, const char* text, float fromTop, int scale) {
  GameObject& object = scene.createObject(name, &canvas);
  auto& rect = object.addComponent<RectTransform>();
  rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect.setPivot({0.5f, 1.0f});
  rect.setAnchoredPosition({0.0f, -fromTop});
  rect.setSizeDelta({0.0f, 16.0f * static_cast<float>(scale)});
  auto& t = object.addComponent<Text>();
  t.setText(text);
  t.setAlignment(TextAnchor::MiddleCenter);
  t.setScale(scale);
  t.setColor(Color::fromBytes(240, 244, 255));
  return t;
}

// Until the game's screens exist, the boot screen shows the pilot over the first chapter's sky.
void buildPlaceholderScreen(Scene& scene) {
  auto& camera = scene.createObject("Main Camera").addComponent<Camera>();
  camera.backgroundColor = Color::fromBytes(31, 44, 84);
  spriteObject(scene, "Background", "sprites/backgrounds/ch0_l0_main.png", {0.0f, 0.0f, 0.0f}, -10);
  GameObject& pilot = spriteObject(scene, "Pilot", "sprites/characters/pilot.png", {0.0f, -2.0f, 0.0f}, 10);
  pilot.setTag("Player");
  spriteObject(scene, "Jetpack", "sprites/jetpacks/basic_idle.png", {-0.75f, -0.1f, 0.0f}, 9, &pilot);
  spriteObject(scene, "Coin", "sprites/coin.png", {0.0f, 3.0f, 0.0f}, 5);

  GameObject& canvas = scene.createObject("Canvas");
  canvas.addComponent<Canvas>();
  label(scene, canvas, "Title", "ZEPHYRUN", 120.0f, 6);
  label(scene, canvas, "Subtitle", "Get ready", 230.0f, 2);
}

}  // namespace

std::vector<ScreenManager::ScreenBuilder> buildScreenTable() { return {buildPlaceholderScreen}; }

}  // namespace zr

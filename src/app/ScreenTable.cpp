#include "app/ScreenTable.h"

#include "platform/assets/AssetCache.h"
#include "platform/engine/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace zr {

namespace {

// Until the game's screens exist, the boot screen shows the pilot in front of the night sky.
void buildPlaceholderScreen(Scene& scene) {
  auto& camera = scene.createObject("Main Camera").addComponent<Camera>();
  camera.backgroundColor = Color::fromBytes(24, 32, 64);
  GameObject& pilot = scene.createObject("Pilot");
  auto& sprite = pilot.addComponent<SpriteRenderer>();
  sprite.sprite = scene.services().assets.sprite("sprites/characters/pilot.png", 8.0f);
  sprite.size = sprite.sprite->worldSize() * 2.0f;
}

}  // namespace

std::vector<ScreenManager::ScreenBuilder> buildScreenTable() { return {buildPlaceholderScreen}; }

}  // namespace zr

/*
 * Builds the boot screen from back to front: camera, picture, mask, then logo and labels. The mask
 * has the camera's background colour and covers the picture until the LevelLoader on it shifts its
 * lower offset with the load's progress. Logo and labels are created after the mask, so they are
 * drawn above it.
 */
#include "ui/LoaderScreen.h"

#include "platform/assets/AssetCache.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/LevelLoader.h"
#include "ui/UiKit.h"

namespace zr {

namespace {

constexpr Color nightSky = Color::fromBytes(31, 44, 84);

// Fills the canvas with the picture and lets touches pass through, as it is decoration only.
Image& backdrop(Scene& scene, GameObject& canvas, SpriteRef picture) {
  Image& image = UiKit::fill(scene, canvas, "Backdrop").addComponent<Image>();
  image.setSprite(std::move(picture));
  image.setRaycastTarget(false);
  return image;
}

}  // namespace

void buildLoaderScreen(Scene& scene) {
  scene.createObject("Main Camera").addComponent<Camera>().backgroundColor = nightSky;
  GameObject& canvas = UiKit::canvas(scene, "Canvas");
  backdrop(scene, canvas, scene.services().assets.sprite("sprites/backgrounds/ch0_l0_transition.png"));
  GameObject& mask = UiKit::fill(scene, canvas, "MaskLoader");
  Image& cover = mask.addComponent<Image>();
  cover.setColor(nightSky);
  cover.setRaycastTarget(false);
  // The emblem at six times its 32 × 22 pixels, above the name.
  Image& logo =
      UiKit::element(scene, canvas, "Logo", {{0.5f, 0.7f}, {0.0f, 124.0f}, {192.0f, 132.0f}}).addComponent<Image>();
  logo.setSprite(scene.services().assets.sprite("sprites/ui/logo.png"));
  logo.setPreserveAspect(true);
  logo.setRaycastTarget(false);
  UiKit::label(scene, canvas, "Title", "ZEPHYRUN", 6, {{0.5f, 0.7f}, {}, {520.0f, 60.0f}});
  UiKit::label(scene, canvas, "Loading", "Loading...", 2, {{0.5f, 0.6f}, {}, {520.0f, 24.0f}});
  // The loader sits on the mask itself and gets that object's own rectangle to measure and move.
  mask.addComponent<LevelLoader>(*mask.getComponent<RectTransform>());
}

}  // namespace zr

/*
 * Lays out two plain screens from UiKit pieces, each starting with a camera and a canvas. The
 * loader ends by attaching a LevelLoader to the cover over its picture, the placeholder by wiring
 * its back button to a PlaceholderScreenController. Objects are created back to front, since later
 * siblings draw over earlier ones, so the order of the calls is part of the layout.
 */
#include "ui/SecondaryScreens.h"

#include "data/DataContainerTemplate.h"
#include "data/DataController.h"
#include "pixelui/ColorUtil.h"
#include "platform/assets/AssetCache.h"
#include "platform/engine/Services.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/LevelLoader.h"
#include "ui/PlaceholderScreenController.h"
#include "ui/UiKit.h"

namespace zr {

namespace {

constexpr Color nightSky = Color::fromBytes(31, 44, 84);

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
  // The mask comes after the backdrop and before the labels, so it covers the picture while the
  // title and "Loading..." stay readable on top of it.
  GameObject& mask = UiKit::fill(scene, canvas, "MaskLoader");
  Image& cover = mask.addComponent<Image>();
  cover.setColor(nightSky);
  cover.setRaycastTarget(false);
  UiKit::label(scene, canvas, "Title", "ZEPHYRUN", 6, {{0.5f, 0.7f}, {}, {520.0f, 60.0f}});
  UiKit::label(scene, canvas, "Loading", "Loading...", 2, {{0.5f, 0.6f}, {}, {520.0f, 24.0f}});
  mask.addComponent<LevelLoader>(*mask.getComponent<RectTransform>());
}

void buildPlaceholderScreen(Scene& scene, const DataContainerTemplate& dataContainer, const std::string& title,
                            bool savesProfile) {
  scene.createObject("Main Camera").addComponent<Camera>().backgroundColor = nightSky;
  DataController* store = nullptr;
  // Without savesProfile the pointer stays null and the controller gets no store, so it has to
  // cope with both cases.
  if (savesProfile) {
    store = &scene.createObject("DataController")
                 .addComponent<DataController>(scene.services().log, scene.services().preferences, dataContainer);
  }
  GameObject& canvas = UiKit::canvas(scene, "Canvas");
  // Calling front() on an empty vector is undefined, so both levels of the catalog are tested
  // first. With no level the camera's nightSky is the background.
  const bool hasLevel = !dataContainer.chapters.empty() && !dataContainer.chapters.front().levels.empty();
  if (hasLevel) backdrop(scene, canvas, dataContainer.chapters.front().levels.front().transitionBackground);
  GameObject& panel = UiKit::element(scene, canvas, "Panel", {{0.5f, 0.5f}, {}, {460.0f, 300.0f}});
  UiKit::pixelPanel(panel, ColorUtil::settingPanelsBackground);
  UiKit::label(scene, panel, "Title", title, 4, {{0.5f, 1.0f}, {0.0f, -40.0f}, {440.0f, 40.0f}});
  UiKit::label(scene, panel, "Subtitle", "Coming in a later version", 2,
               {{0.5f, 1.0f}, {0.0f, -100.0f}, {440.0f, 24.0f}});
  Button& back = UiKit::button(scene, panel, "BackButton", "BACK", ColorUtil::onButton,
                               {{0.5f, 0.0f}, {0.0f, 40.0f}, {240.0f, 80.0f}}, 4);
  auto& controller = panel.addComponent<PlaceholderScreenController>(store);
  back.addListener([&controller] { controller.back(); });
}

}  // namespace zr

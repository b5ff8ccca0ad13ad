/*
 * Builds the customiser's objects in code and wires them to its controller. The local helpers each
 * create one group of elements and return references to the parts needed later, which
 * buildCharacterCustomiserScreen gathers into Fields. The data controller comes early because the
 * click sound and the music take it, and the customiser controller comes after all the elements it
 * refers to. The arrow and back listeners are attached last, since they capture that controller.
 */
#include "ui/CharacterCustomiserScreen.h"

#include <string>

#include "data/Catalog.h"
#include "data/DataController.h"
#include "data/PlayPreferences.h"
#include "pixelui/ColorUtil.h"
#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/CharacterCustomiserController.h"
#include "ui/DialogPanelController.h"
#include "ui/PurchaseReveal.h"
#include "ui/UiKit.h"
#include "ui/UseButtonController.h"

namespace zr {

namespace {

constexpr Color nightSky = Color::fromBytes(31, 44, 84);
constexpr PixelPanelOptions panelColours = ColorUtil::settingPanelsBackground;
constexpr PixelPanelOptions coinColours{Color::fromBytes(58, 50, 82), Color::fromBytes(38, 32, 58), ColorUtil::white};
constexpr PixelPanelOptions arrowColours{Color::fromBytes(70, 90, 140), Color::fromBytes(48, 62, 104),
                                         ColorUtil::white};
// An alpha of 140 out of 255 is about 55 percent, so the screen stays visible behind the dialog.
constexpr Color dimmed = Color::fromBytes(0, 0, 0, 140);

constexpr Vec2 pickerSize{500.0f, 360.0f};
// Used for the button and for its centred use label, so the label spans the whole button.
constexpr Vec2 useButtonSize{220.0f, 64.0f};

// Fixes the icon at 32 by 32 on the parent's left edge, centred vertically; x is the distance in
// from that edge.
Image& coinIcon(Scene& scene, GameObject& parent, const std::string& name, float x) {
  return UiKit::coinIcon(scene, parent, name, {{0.0f, 0.5f}, {x, 0.0f}, {32.0f, 32.0f}});
}

// The controls of one picker; the controller is wired to them once it exists.
struct PickerLayout {
  // The layout holds references only and owns none of the controls, so it can go out of scope once
  // Fields has been filled.
  Image& image;
  PurchaseReveal& reveal;
  Text& name;
  Button& prev;
  Button& next;
  Button& info;
  UseButtonController& useButton;
};

UseButtonController& useButton(Scene& scene, GameObject& panel, const std::string& name) {
  GameObject& object = UiKit::element(scene, panel, name, {{0.5f, 0.0f}, {0.0f, 24.0f}, useButtonSize});
  UiKit::pixelPanel(object, ColorUtil::canNotBuyChapter);
  object.addComponent<Button>();
  Image& coin = coinIcon(scene, object, name + " CoinImage", 24.0f);
  // Both labels start empty because the item's state is unknown until the customiser controller
  // draws it. They share the same area of the button, with the price centred 16 further right to
  // leave room for the coin.
  Text& use = UiKit::label(scene, object, name + " UseText", "", 3, {{0.5f, 0.5f}, {0.0f, 2.0f}, useButtonSize});
  Text& price = UiKit::label(scene, object, name + " BuyText", "", 3, {{0.5f, 0.5f}, {16.0f, 2.0f}, {150.0f, 40.0f}});
  return object.addComponent<UseButtonController>(coin, use, price);
}

// A panel with a title, the item's picture between two arrows, its name, an info button and the
// buy/use button. prefix names the objects ("Player", "Jetpack").
PickerLayout picker(Scene& scene, GameObject& canvas, const std::string& prefix, const std::string& title, float top,
                    bool reducedMotion) {
  // top is a positive distance down from the canvas's upper edge, while offsets grow upwards,
  // hence the minus sign: 96 becomes -96.
  GameObject& panel = UiKit::element(scene, canvas, prefix + "Panel", {{0.5f, 1.0f}, {0.0f, -top}, pickerSize});
  UiKit::pixelPanel(panel, panelColours);
  UiKit::label(scene, panel, prefix + "Title", title, 3, {{0.5f, 1.0f}, {0.0f, -24.0f}, {400.0f, 32.0f}});
  // This button's own object is passed on as the info panel, so the controller shows and hides the
  // button itself. Its listener is attached in setInfoPanel, not here.
  Button& info = UiKit::button(scene, panel, prefix + "InfoPanel", "i", arrowColours,
                               {{1.0f, 1.0f}, {-16.0f, -16.0f}, {56.0f, 56.0f}});
  Image& image = UiKit::element(scene, panel, prefix + "Image", {{0.5f, 1.0f}, {0.0f, -68.0f}, {150.0f, 150.0f}})
                     .addComponent<Image>();
  // Pictures of different proportions fit the 150 by 150 square without being stretched.
  image.setPreserveAspect(true);
  image.setRaycastTarget(false);
  // The reveal sits on the picture's own object and works on that image, so each picker can run
  // its reveal independently.
  auto& reveal = image.gameObject().addComponent<PurchaseReveal>(image);
  reveal.setReducedMotion(reducedMotion);
  Button& prev = UiKit::button(scene, panel, prefix + "Prev", "<", arrowColours,
                               {{0.0f, 1.0f}, {20.0f, -110.0f}, {80.0f, 96.0f}}, 5);
  Button& next = UiKit::button(scene, panel, prefix + "Next", ">", arrowColours,
                               {{1.0f, 1.0f}, {-20.0f, -110.0f}, {80.0f, 96.0f}}, 5);
  Text& name = UiKit::label(scene, panel, prefix + "Name", "", 3, {{0.5f, 0.0f}, {0.0f, 104.0f}, {460.0f, 32.0f}});
  // The prefix goes in the middle here: "Player" gives "UsePlayerButton", which also begins the
  // names of the button's coin and labels.
  return {image, reveal, name, prev, next, info, useButton(scene, panel, "Use" + prefix + "Button")};
}

DialogPanelController& dialog(Scene& scene, GameObject& canvas) {
  // The dimmed screen behind the box takes every click while the dialog is open.
  GameObject& dialog = UiKit::fill(scene, canvas, "DialogPanel");
  dialog.addComponent<Image>().setColor(dimmed);
  GameObject& panel = UiKit::element(scene, dialog, "DialogBox", {{0.5f, 0.5f}, {0.0f, 40.0f}, {440.0f, 260.0f}});
  UiKit::pixelPanel(panel, panelColours);
  Text& title = UiKit::label(scene, panel, "DialogTitle", "", 4, {{0.5f, 1.0f}, {0.0f, -32.0f}, {400.0f, 40.0f}});
  Text& text = UiKit::label(scene, panel, "DialogText", "", 2, {{0.5f, 1.0f}, {0.0f, -104.0f}, {400.0f, 24.0f}});
  // No listener is added here; DialogPanelController::init attaches the closing action each time
  // the dialog is filled.
  Button& close = UiKit::button(scene, panel, "CloseButton", "OK", ColorUtil::onButton,
                                {{0.5f, 0.0f}, {0.0f, 28.0f}, {200.0f, 64.0f}}, 4);
  // The controller belongs to the full-screen object and not to the box, so deactivating its
  // object removes the dimming and the box together. The customiser controller's onStart hides the
  // dialog until it is needed.
  return dialog.addComponent<DialogPanelController>(title, text, close);
}

Text& coinPanel(Scene& scene, GameObject& canvas) {
  GameObject& panel = UiKit::element(scene, canvas, "CoinPanel", {{1.0f, 1.0f}, {-16.0f, -16.0f}, {170.0f, 56.0f}});
  UiKit::pixelPanel(panel, coinColours);
  coinIcon(scene, panel, "CoinIcon", 14.0f);
  // The number is right-aligned and anchored to the right edge, so extra digits extend left
  // towards the coin. The "0" is a placeholder until showCoinCount writes the balance.
  return UiKit::label(scene, panel, "CoinCount", "0", 3, {{1.0f, 0.5f}, {-24.0f, 2.0f}, {100.0f, 30.0f}},
                      TextAnchor::MiddleRight);
}

}  // namespace

void buildCharacterCustomiserScreen(Scene& scene, const Catalog& catalog) {
  Services& services = scene.services();
  scene.createObject("Main Camera").addComponent<Camera>().backgroundColor = nightSky;
  auto& dataController = scene.createObject("DataController")
                             .addComponent<DataController>(services.log, services.preferences, catalog.dataContainer);
  UiKit::clickSound(scene, dataController, catalog.sound("click"));
  UiKit::menuMusic(scene, dataController, catalog.sound("menuMusic"));
  GameObject& canvas = UiKit::canvas(scene, "Canvas");
  // The image has no sprite yet; setBackgroundFromChapter supplies one when the controller starts.
  Image& background = UiKit::fill(scene, canvas, "Background").addComponent<Image>();
  background.setRaycastTarget(false);
  UiKit::label(scene, canvas, "Title", "CUSTOMISE", 4, {{0.0f, 1.0f}, {24.0f, -24.0f}, {320.0f, 48.0f}},
               TextAnchor::MiddleLeft);
  Text& coinCount = coinPanel(scene, canvas);
  // The preference is read once while building, so both pickers get the same value and a later
  // change does not reach this screen's reveals.
  const bool reducedMotion = PlayPreferences::load(services.preferences, services.log).reducedMotion;
  const PickerLayout player = picker(scene, canvas, "Player", "CHARACTER", 96.0f, reducedMotion);
  // The two panels start 380 apart and are 360 high, which leaves a gap of 20 between them. A
  // change to pickerSize has to keep that in step.
  const PickerLayout jetpack = picker(scene, canvas, "Jetpack", "JETPACK", 476.0f, reducedMotion);
  Button& back = UiKit::button(scene, canvas, "BackButton", "BACK", ColorUtil::onButton,
                               {{0.5f, 0.0f}, {0.0f, 24.0f}, {240.0f, 80.0f}}, 4);
  // Created last so the dialog draws over everything.
  DialogPanelController& dialogPanel = dialog(scene, canvas);

  // This source is kept for the coin sounds: playCoinSound stops whatever the source is playing,
  // so anything else sharing it would be cut off.
  auto& audio = canvas.addComponent<AudioSource>();
  // The values are matched to Fields by position. Neighbours often have the same type, such as the
  // two images or the four arrow objects, so swapping them would still compile but drive the wrong
  // picker.
  CharacterCustomiserController::Fields fields{coinCount,
                                               audio,
                                               catalog.sound("coinNotEnough"),
                                               catalog.sound("coinEnough"),
                                               background,
                                               player.image,
                                               jetpack.image,
                                               player.reveal,
                                               jetpack.reveal,
                                               player.name,
                                               jetpack.name,
                                               player.prev.gameObject(),
                                               player.next.gameObject(),
                                               jetpack.prev.gameObject(),
                                               jetpack.next.gameObject(),
                                               &player.info.gameObject(),
                                               &jetpack.info.gameObject(),
                                               dataController,
                                               player.useButton,
                                               jetpack.useButton,
                                               dialogPanel};
  auto& controller = canvas.addComponent<CharacterCustomiserController>(fields);
  // Capturing this reference binds to the component itself and not to a local copy, so the
  // listeners work after the function returns, for as long as the component exists. The use and
  // info buttons get their actions from the controller.
  player.prev.addListener([&controller] { controller.prevPlayer(); });
  player.next.addListener([&controller] { controller.nextPlayer(); });
  jetpack.prev.addListener([&controller] { controller.prevJetpack(); });
  jetpack.next.addListener([&controller] { controller.nextJetpack(); });
  back.addListener([&controller] { controller.startMain(); });
}

}  // namespace zr

/*
 * Builds the settings screen in one pass: camera, profile store, sounds, canvas, a scrolling list
 * of six panels and a fixed back button. The helpers above the builder make a titled panel and a
 * captioned switch, and a running top offset stacks the panels. The WebApiClient serves as the one
 * profile store for the click sound, the menu music and the SettingsController, so they share the
 * same switches. The controller is created last because its Fields are references to widgets that
 * must already exist. The play preferences and the ghost switch have components of their own.
 */
#include "ui/SettingsScreen.h"

#include <string>

#include "data/DataContainerTemplate.h"
#include "net/WebApiClient.h"
#include "pixelui/ColorUtil.h"
#include "platform/assets/AssetCache.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "ui/AchievementPanelController.h"
#include "ui/DynamicButtonController.h"
#include "ui/GhostSwitchController.h"
#include "ui/PlayPreferencesSwitches.h"
#include "ui/SettingsController.h"
#include "ui/UiKit.h"

namespace zr {

namespace {

using Place = UiKit::Place;

constexpr Color nightSky = Color::fromBytes(31, 44, 84);
constexpr PixelPanelOptions panelColours = ColorUtil::settingPanelsBackground;

constexpr float panelWidth = 500.0f;
constexpr float panelGap = 20.0f;
constexpr float audioHeight = 230.0f;
constexpr float playHeight = 300.0f;
constexpr float promotionHeight = 230.0f;
constexpr float ownCodeHeight = 230.0f;
constexpr float websiteHeight = 150.0f;
constexpr float ghostHeight = 150.0f;
// Six panels and the five gaps between them: 1290 + 5 * 20 = 1390. A new panel needs its height
// and one more gap added here, or the end of the list lies outside the scrolled content.
constexpr float contentHeight =
    audioHeight + playHeight + promotionHeight + ownCodeHeight + websiteHeight + ghostHeight + 5.0f * panelGap;

// A panel of the scrolling content, top at -top from the content's top edge.
GameObject& contentPanel(Scene& scene, GameObject& content, const std::string& name, const std::string& title,
                         float top, float height) {
  GameObject& panel = UiKit::element(scene, content, name, {{0.5f, 1.0f}, {0.0f, -top}, {panelWidth, height}});
  UiKit::pixelPanel(panel, panelColours);
  UiKit::label(scene, panel, name + " Title", title, 3, {{0.5f, 1.0f}, {0.0f, -24.0f}, {460.0f, 32.0f}});
  return panel;
}

// The caption is pinned to the panel's left edge and the button to its right edge, each 32 in. In
// a panel 500 wide the caption ends at 302 and the button starts at 318. y is the offset of the
// row's top from the panel's top; callers step it by 74, which leaves 10 between rows 64 high.
DynamicButtonController& switchRow(Scene& scene, GameObject& panel, const std::string& name, const std::string& caption,
                                   float y) {
  UiKit::label(scene, panel, name + " Label", caption, 3, {{0.0f, 1.0f}, {32.0f, y}, {270.0f, 64.0f}},
               TextAnchor::MiddleLeft);
  GameObject& button = UiKit::element(scene, panel, name, {{1.0f, 1.0f}, {-32.0f, y}, {150.0f, 64.0f}});
  // Clear until the switch has drawn its panels at the end of the first frame.
  button.addComponent<Image>().setColor(ColorUtil::transparent);
  button.addComponent<Button>();
  // Stays empty here, because the text depends on a state that is known only later; the
  // DynamicButtonController receives this label to write it.
  Text& text = UiKit::label(scene, button, name + " Caption", "", 3, {{0.5f, 0.5f}, {0.0f, 2.0f}, {150.0f, 64.0f}});
  return button.addComponent<DynamicButtonController>(text);
}

}  // namespace

void buildSettingsScreen(Scene& scene, const DataContainerTemplate& dataContainer, const GameSettings& settings,
                         const ScreenSounds& sounds) {
  Services& services = scene.services();
  scene.createObject("Main Camera").addComponent<Camera>().backgroundColor = nightSky;
  // Created before the sounds, which take it as their DataController and so follow the profile
  // that the music and sound switches change.
  auto& dataController = scene.createObject("DataController")
                             .addComponent<WebApiClient>(services.log, services.preferences, dataContainer,
                                                         services.http, services.reachability, settings);
  UiKit::clickSound(scene, dataController, sounds.click);
  UiKit::menuMusic(scene, dataController, sounds.menuMusic);
  GameObject& canvas = UiKit::canvas(scene, "Canvas");
  // An empty catalog, or a first chapter without levels, leaves the screen on the camera's plain
  // colour.
  if (!dataContainer.chapters.empty() && !dataContainer.chapters.front().levels.empty()) {
    Image& backdrop = UiKit::fill(scene, canvas, "Backdrop").addComponent<Image>();
    backdrop.setSprite(dataContainer.chapters.front().levels.front().transitionBackground);
    backdrop.setRaycastTarget(false);
  }
  UiKit::label(scene, canvas, "Title", "SETTINGS", 5, {{0.5f, 1.0f}, {0.0f, -36.0f}, {520.0f, 50.0f}});

  // The list fills the height between the title and the back button, whatever the screen's shape.
  GameObject& viewport = UiKit::element(scene, canvas, "ContentScrollRect", {{0.5f, 1.0f}, {0.0f, -110.0f}, {}});
  RectTransform& viewportRect = RectTransform::require(viewport);
  // UiKit::element() pins both anchors to one point, so they are spread here over the parent's
  // full height while the pivot stays at the top. The size delta is then added to that height: on
  // a canvas 1000 units high the list shows 1000 - 240 = 760.
  viewportRect.setAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  // 110 is the room above the list, matching its offset, and 130 the room below it. The back
  // button reaches up to 36 + 80 = 116, which leaves 14 free.
  viewportRect.setSizeDelta({540.0f, -(110.0f + 130.0f)});
  ScrollView& scroll = viewport.addComponent<ScrollView>();
  GameObject& content = UiKit::element(scene, viewport, "Content", {{0.5f, 1.0f}, {}, {540.0f, contentHeight}});
  scroll.setContent(RectTransform::require(content));

  // Distance of the next panel from the top of the content. It grows by the previous panel's
  // height plus a gap, giving 0, 250, 570, 820, 1070 and 1240; the last panel ends at 1240 + 150 =
  // 1390, the value of contentHeight.
  float top = 0.0f;
  GameObject& audio = contentPanel(scene, content, "AudioPanel", "AUDIO", top, audioHeight);
  DynamicButtonController& music = switchRow(scene, audio, "MusicStateButton", "MUSIC", -76.0f);
  DynamicButtonController& sound = switchRow(scene, audio, "SoundStateButton", "SOUND", -150.0f);

  top += audioHeight + panelGap;
  GameObject& play = contentPanel(scene, content, "PlayPanel", "ACCESSIBILITY", top, playHeight);
  DynamicButtonController& thrust = switchRow(scene, play, "ThrustModeButton", "THRUST", -76.0f);
  DynamicButtonController& motion = switchRow(scene, play, "ReducedMotionButton", "REDUCED MOTION", -150.0f);
  DynamicButtonController& largerText = switchRow(scene, play, "LargerTextButton", "LARGER TEXT", -224.0f);
  // These three switches are not among the SettingsController's fields. The Canvas lookup can be
  // dereferenced because UiKit::canvas() adds that component.
  canvas.addComponent<PlayPreferencesSwitches>(
      PlayPreferencesSwitches::Fields{thrust, motion, largerText, *canvas.getComponent<Canvas>()});

  top += playHeight + panelGap;
  GameObject& promotion = contentPanel(scene, content, "PromotionPanel", "PROMOTION-CODE", top, promotionHeight);
  // The 100 is fixed text, while the amount paid comes from WebApiClient::promotionReward, so the
  // two must be changed together.
  UiKit::label(scene, promotion, "Prompt", "Enter a friend's code: +100 coins", 2,
               {{0.5f, 1.0f}, {0.0f, -66.0f}, {460.0f, 24.0f}});
  InputField& codeInput =
      UiKit::inputField(scene, promotion, "CodeInput", {{0.0f, 1.0f}, {24.0f, -104.0f}, {260.0f, 60.0f}}, "code");
  // Shares the input field's row: the field spans 24 to 284 across the panel and this button 296
  // to 476.
  Button& redeem = UiKit::button(scene, promotion, "CheckCodeButton", "REDEEM", ColorUtil::onButton,
                                 {{1.0f, 1.0f}, {-24.0f, -104.0f}, {180.0f, 60.0f}});
  // Inside the panel's frame, with room for two lines of the longest answer.
  Text& message =
      UiKit::label(scene, promotion, "EnterCodeMessage", "", 2, {{0.5f, 1.0f}, {0.0f, -168.0f}, {452.0f, 40.0f}});
  message.setOverflow(TextOverflow::Wrap);

  top += promotionHeight + panelGap;
  GameObject& ownCode = contentPanel(scene, content, "OwnCodePanel", "YOUR CODE", top, ownCodeHeight);
  Text& promoCode =
      UiKit::label(scene, ownCode, "PromoCodeText", "", 6, {{0.5f, 1.0f}, {0.0f, -70.0f}, {460.0f, 56.0f}});
  // Gets no listener in this function; SettingsController::startScreen() adds it once the profile
  // is loaded.
  Button& shareButton = UiKit::button(scene, ownCode, "ShareButton", "SHARE", ColorUtil::onButton,
                                      {{0.5f, 0.0f}, {0.0f, 28.0f}, {240.0f, 64.0f}});

  top += ownCodeHeight + panelGap;
  GameObject& website = contentPanel(scene, content, "WebsitePanel", "MORE FROM THE MAKERS", top, websiteHeight);
  Button& websiteButton = UiKit::button(scene, website, "WebsiteButton", "WEBSITE", ColorUtil::onButton,
                                        {{0.5f, 0.0f}, {0.0f, 24.0f}, {240.0f, 64.0f}});

  top += websiteHeight + panelGap;
  GameObject& replays = contentPanel(scene, content, "ReplayPanel", "YOUR BEST RUN", top, ghostHeight);
  canvas.addComponent<GhostSwitchController>(switchRow(scene, replays, "GhostStateButton", "GHOST", -76.0f));

  // A child of the canvas rather than of the content, so it stays in place while the list scrolls.
  Button& back = UiKit::button(scene, canvas, "BackButton", "BACK", ColorUtil::onButton,
                               {{0.5f, 0.0f}, {0.0f, 36.0f}, {240.0f, 80.0f}}, 4);
  // Created last so the notice draws over everything.
  AchievementPanelController& achievements = UiKit::achievementPanel(scene, canvas);

  // Filled by position, so the order must match the declaration of Fields. Music and sound have
  // the same type, as do message and promoCode; swapping either pair would still compile and wire
  // the wrong widget.
  SettingsController::Fields fields{achievements, music,  sound,       message,       codeInput,
                                    promoCode,    scroll, shareButton, dataController};
  auto& controller = canvas.addComponent<SettingsController>(fields, settings);
  // The controller is a component on the canvas, so the reference in these listeners does not
  // point at a local object of this function.
  redeem.addListener([&controller] { controller.checkPromotionCode(); });
  websiteButton.addListener([&controller] { controller.onWebsiteButtonClicked(); });
  back.addListener([&controller] { controller.startMain(); });
}

}  // namespace zr

/*
 * Makes the objects and components that the screens are assembled from. Nearly everything goes
 * through element(), which pins an object to one point of its parent; label(), button(),
 * inputField() and coinIcon() add components on top of that. The functions return references to
 * what they added, so callers can adjust or wire it. canvas() and animator() also read the saved
 * PlayPreferences, which is how larger text and reduced motion reach a screen without its builder
 * asking for them.
 */
#include "ui/UiKit.h"

#include <algorithm>
#include <cassert>

#include "data/PlayPreferences.h"
#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelGenerator.h"
#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicSource.h"
#include "platform/core/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "ui/AchievementPanelController.h"
#include "ui/ButtonClickSound.h"
#include "ui/ButtonLook.h"
#include "ui/MenuMusic.h"

namespace zr {

GameObject& UiKit::canvas(Scene& scene, const std::string& name) {
  GameObject& object = scene.createObject(name);
  auto& canvas = object.addComponent<Canvas>();
  canvas.scaleWithScreen(UiScale::portraitReference);
  const Services& services = scene.services();
  // Read when the canvas is built. Nothing here looks at the preference again, so a change made
  // while the screen is open has to be passed to the Canvas separately.
  if (PlayPreferences::load(services.preferences, services.log).largerText) canvas.setTextStep(1);
  return object;
}

GameObject& UiKit::element(Scene& scene, GameObject& parent, const std::string& name, const Place& place) {
  GameObject& object = scene.createObject(name, &parent);
  RectTransform& rect = RectTransform::require(object);
  // Both anchors are the same point, so the size delta is the element's actual size and does not
  // vary with the parent. The pivot is that point too: anchor {1, 1} with position {-32, -76} puts
  // the element's top right corner 32 left of and 76 below the parent's top right corner.
  rect.setAnchors(place.anchor, place.anchor);
  rect.setPivot(place.anchor);
  rect.setAnchoredPosition(place.position);
  rect.setSizeDelta(place.size);
  return object;
}

GameObject& UiKit::fill(Scene& scene, GameObject& parent, const std::string& name) {
  GameObject& object = scene.createObject(name, &parent);
  RectTransform::require(object).stretchToParent();
  return object;
}

Text& UiKit::label(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, int scale,
                   const Place& place, TextAnchor alignment) {
  Text& label = element(scene, parent, name, place).addComponent<Text>();
  label.setText(text);
  label.setScale(scale);
  label.setAlignment(alignment);
  // Labels never take a click from the button or panel under them.
  label.setRaycastTarget(false);
  return label;
}

InputField& UiKit::inputField(Scene& scene, GameObject& parent, const std::string& name, const Place& place,
                              const std::string& placeholder) {
  constexpr Color fieldColour = Color::fromBytes(24, 30, 52);
  constexpr Color placeholderColour = Color::fromBytes(140, 150, 180);
  constexpr Vec2 inset{14.0f, 10.0f};
  GameObject& field = element(scene, parent, name, place);
  field.addComponent<Image>().setColor(fieldColour);
  GameObject& area = fill(scene, field, "Text Area");
  RectTransform& areaRect = RectTransform::require(area);
  areaRect.setOffsetMin(inset);
  // The upper offset is measured from the parent's top right corner, so it must be negative to
  // move the edge inwards.
  areaRect.setOffsetMax(inset * -1.0f);
  areaRect.setClipsChildren(true);
  // The text box is the field less the inset on both sides: a field of 260 by 60 leaves 232 by 40.
  // Typed text and placeholder share this place, so they start at the same spot.
  const Place text{{0.0f, 0.5f}, {0.0f, 2.0f}, place.size - inset * 2.0f};
  Text& typed = label(scene, area, "Text", "", 3, text, TextAnchor::MiddleLeft);
  Text& hint = label(scene, area, "Placeholder", placeholder, 3, text, TextAnchor::MiddleLeft);
  hint.setColor(placeholderColour);
  // Sits on the field object, not on the text area. The labels take no clicks, so a tap on the
  // text is left to the field's own Image.
  InputField& input = field.addComponent<InputField>();
  input.setTextComponent(typed);
  input.setPlaceholder(hint);
  return input;
}

PixelPanelGenerator& UiKit::pixelPanel(GameObject& object, const PixelPanelOptions& colours) {
  // button() fetches this Image again for its ButtonLook, so it has to stay on the same object as
  // the generator.
  object.addComponent<Image>();
  auto& panel = object.addComponent<PixelPanelGenerator>();
  panel.primaryColor = colours.primaryColor;
  panel.secondaryColor = colours.secondaryColor;
  panel.borderColor = colours.borderColor;
  return panel;
}

Button& UiKit::button(Scene& scene, GameObject& parent, const std::string& name, const std::string& caption,
                      const PixelPanelOptions& colours, const Place& place, int captionScale) {
  GameObject& object = element(scene, parent, name, place);
  PixelPanelGenerator& face = pixelPanel(object, colours);
  Button& button = object.addComponent<Button>();
  // Inside the button's frame (thicker in layout units on narrow screens), so a caption that is too
  // big shrinks before it reaches the frame.
  constexpr Vec2 frameInset{28.0f, 30.0f};
  // A button of 240 by 80 gives its caption 212 by 50. The lower bound of 1 keeps the size
  // positive on tiny buttons, where a width of 20 would otherwise come to -8.
  const Vec2 captionSize{std::max(1.0f, place.size.x - frameInset.x), std::max(1.0f, place.size.y - frameInset.y)};
  label(scene, object, name + " Caption", caption, captionScale, {{0.5f, 0.5f}, {0.0f, 2.0f}, captionSize});
  object.addComponent<ButtonLook>(button, *object.getComponent<Image>(), &face);
  return button;
}

// Call it only with a button that carries a PixelPanelGenerator. The assert is gone in builds with
// NDEBUG, and a null result would then be dereferenced.
PixelPanelGenerator& UiKit::panelOf(const Button& button) {
  PixelPanelGenerator* face = button.gameObject().getComponent<PixelPanelGenerator>();
  assert(face != nullptr && "the button was not made by UiKit::button");
  return *face;
}

PanelAnimator& UiKit::animator(GameObject& panel, PanelTransition transition, Vec2 slideOffset) {
  auto& animator = panel.addComponent<PanelAnimator>();
  animator.setTransition(transition);
  // The offset has a meaning only for sliding panels; for other transitions the argument is
  // ignored.
  if (transition == PanelTransition::Slide) animator.setSlideOffset(slideOffset);
  // Without motion a panel is simply there, or gone.
  const Services& services = panel.scene().services();
  if (PlayPreferences::load(services.preferences, services.log).reducedMotion) animator.setDuration(0.0f);
  return animator;
}

ButtonClickSound& UiKit::clickSound(Scene& scene, const DataController& dataController, AudioClipRef clip) {
  GameObject& object = scene.createObject("ClickAudio");
  auto& source = object.addComponent<AudioSource>();
  source.setClip(std::move(clip));
  return object.addComponent<ButtonClickSound>(dataController, source);
}

// Differs from clickSound() in its source component: the track is played by a MusicSource, the
// click by an AudioSource.
MenuMusic& UiKit::menuMusic(Scene& scene, const DataController& dataController, AudioClipRef track) {
  GameObject& object = scene.createObject("MenuMusic");
  auto& source = object.addComponent<MusicSource>();
  source.setClip(std::move(track));
  return object.addComponent<MenuMusic>(dataController, source);
}

Image& UiKit::coinIcon(Scene& scene, GameObject& parent, const std::string& name, const Place& place) {
  Image& coin = element(scene, parent, name, place).addComponent<Image>();
  coin.setSprite(scene.services().assets.sprite("sprites/coin.png"));
  coin.setRaycastTarget(false);
  return coin;
}

AchievementPanelController& UiKit::achievementPanel(Scene& scene, GameObject& canvas) {
  // Dark violet with a white frame, so a notice stands out on every chapter's sky.
  constexpr PixelPanelOptions colours{Color::fromBytes(58, 50, 82), Color::fromBytes(38, 32, 58), ColorUtil::white};
  GameObject& panel = element(scene, canvas, "AchievementPanel", {{0.5f, 1.0f}, {0.0f, -100.0f}, {440.0f, 110.0f}});
  pixelPanel(panel, colours);
  // At rest the panel's lower edge is 100 + 110 = 210 below the top of the canvas. Moved up by 400
  // it ends 190 above the top, so the hidden notice is fully out of view. A lower resting place or
  // a taller panel needs this offset checked again.
  PanelAnimator& slide = animator(panel, PanelTransition::Slide, {0.0f, 400.0f});
  // The coin is the picture of every notice that brings no icon of its own.
  Image& icon = coinIcon(scene, panel, "Icon", {{0.0f, 0.5f}, {20.0f, 0.0f}, {48.0f, 48.0f}});
  // A notice may bring an icon that is not square, and this keeps it from being stretched to 48 by
  // 48.
  icon.setPreserveAspect(true);
  // Titles take two lines inside the frame when they need them.
  Text& title =
      label(scene, panel, "TitleText", "", 2, {{0.0f, 1.0f}, {84.0f, -14.0f}, {334.0f, 40.0f}}, TextAnchor::MiddleLeft);
  title.setOverflow(TextOverflow::Wrap);
  Text& amount =
      label(scene, panel, "IconText", "", 4, {{0.0f, 0.0f}, {84.0f, 14.0f}, {334.0f, 40.0f}}, TextAnchor::MiddleLeft);
  amount.setColor(ColorUtil::newBest);
  return panel.addComponent<AchievementPanelController>(icon, amount, title, slide);
}

}  // namespace zr

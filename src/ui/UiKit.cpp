#include "ui/UiKit.h"

#include "pixelui/PixelPanelGenerator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zr {

GameObject& UiKit::canvas(Scene& scene, const std::string& name) {
  GameObject& object = scene.createObject(name);
  object.addComponent<Canvas>();
  return object;
}

GameObject& UiKit::element(Scene& scene, GameObject& parent, const std::string& name, const Place& place) {
  GameObject& object = scene.createObject(name, &parent);
  RectTransform& rect = RectTransform::require(object);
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

PixelPanelGenerator& UiKit::pixelPanel(GameObject& object, const PixelPanelOptions& colours) {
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
  pixelPanel(object, colours);
  Button& button = object.addComponent<Button>();
  label(scene, object, name + " Caption", caption, captionScale, {{0.5f, 0.5f}, {0.0f, 2.0f}, place.size});
  return button;
}

PanelAnimator& UiKit::animator(GameObject& panel, PanelTransition transition, Vec2 slideOffset) {
  auto& animator = panel.addComponent<PanelAnimator>();
  animator.setTransition(transition);
  if (transition == PanelTransition::Slide) animator.setSlideOffset(slideOffset);
  return animator;
}

}  // namespace zr

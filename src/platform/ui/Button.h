#pragma once

#include <functional>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/UiEvent.h"

namespace zr {

class RectTransform;

/// Calls its listeners when clicked: a touch that began and ended over it (over its object's
/// graphic or a child's, when that is the topmost one under the pointer). A button that is not
/// interactable or not active and enabled still takes the click, so nothing under it gets it.
class Button final : public Component, public PointerTarget {
 public:
  void addListener(std::function<void()> listener) { clicked.addListener(std::move(listener)); }
  void removeAllListeners() { clicked.removeAllListeners(); }
  int listenerCount() const { return clicked.listenerCount(); }
  bool interactable() const { return isInteractable; }
  void setInteractable(bool value) { isInteractable = value; }
  /// A button that plays a sound of its own (a purchase) is left out by the click sound.
  bool soundsItself() const { return ownSound; }
  void setSoundsItself(bool value) { ownSound = value; }
  /// Tells the scene's click observers, then runs the listeners, as a click would.
  void click();
  RectTransform& rectTransform() const { return *element; }

  bool takesClicks() const override { return true; }
  void onPointerClick(Canvas& canvas) override;

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  RectTransform* element = nullptr;
  UiEvent<> clicked;
  bool isInteractable = true;
  bool ownSound = false;
};

}  // namespace zr

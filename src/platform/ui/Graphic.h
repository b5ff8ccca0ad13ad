#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace zr {

class BitmapFont;
class RectTransform;
class RenderBackend;

/// A visible UI element (image, text). One per object; it draws into its object's RectTransform
/// (added with it when missing). Raycast targets are what pointer hit tests find.
class Graphic : public Component {
 public:
  Color color() const { return tint; }
  void setColor(Color value) { tint = value; }
  bool raycastTarget() const { return isRaycastTarget; }
  void setRaycastTarget(bool value) { isRaycastTarget = value; }
  RectTransform& rectTransform() const { return *element; }

  /// Draws into the current layout rectangle; alpha is the opacity inherited from the hierarchy.
  virtual void draw(RenderBackend& backend, const BitmapFont& font, float alpha) const = 0;

 protected:
  void onCreate() override;
  void onDestroy() override;
  /// The tint with the inherited opacity applied.
  Color fadedColor(float alpha) const { return {tint.r, tint.g, tint.b, tint.a * alpha}; }

 private:
  RectTransform* element = nullptr;
  Color tint{};
  bool isRaycastTarget = true;
};

}  // namespace zr

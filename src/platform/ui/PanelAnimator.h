#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace zr {

class Image;
class RectTransform;

/// How a panel enters and leaves.
enum class PanelTransition { Slide, Fade };

/// Show/hide animation of a panel driven by named boolean parameters. "isDisplayed" moves the panel
/// between hidden and shown over duration() seconds (eased), sliding it in from its resting place
/// plus slideOffset() or fading it in; the panel starts hidden. Every other parameter switches a
/// look: the listeners registered for its name are told each value set.
class PanelAnimator final : public Component {
 public:
  static constexpr std::string_view displayedParameter = "isDisplayed";

  void setBool(std::string_view name, bool value);
  /// False for a parameter never set.
  bool getBool(std::string_view name) const;

  /// Called with the value whenever the parameter is set.
  void addBoolListener(std::string name, std::function<void(bool)> listener);
  /// Shows onSprite in the image while the parameter is true, offSprite while it is false.
  void addSpriteSwap(std::string name, Image& image, SpriteRef offSprite, SpriteRef onSprite);

  PanelTransition transition() const { return mode; }
  void setTransition(PanelTransition value) { mode = value; }
  float duration() const { return seconds; }
  void setDuration(float value) { seconds = value; }
  /// Where a sliding panel is when hidden, relative to its shown anchored position. By default one
  /// screen height below.
  Vec2 slideOffset() const { return offset; }
  void setSlideOffset(Vec2 value) { offset = value; }
  /// 0 = hidden, 1 = shown.
  float progress() const { return shown; }
  bool isAnimating() const { return shown != (getBool(displayedParameter) ? 1.0f : 0.0f); }
  /// Ends a running show or hide at once: the panel jumps to where "isDisplayed" points.
  void finish();

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  struct Parameter {
    std::string name;
    bool value = false;
  };
  struct Listener {
    std::string name;
    std::function<void(bool)> call;
  };

  void applyPose();

  RectTransform* element = nullptr;
  std::vector<Parameter> parameters;
  std::vector<Listener> listeners;
  PanelTransition mode = PanelTransition::Slide;
  float seconds = 1.0f;
  Vec2 offset{};
  Vec2 restingPosition{};
  bool placed = false;
  float shown = 0.0f;
};

}  // namespace zr

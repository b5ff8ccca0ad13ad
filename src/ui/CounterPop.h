#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace zr {

class PanelAnimator;
class Text;

/// Makes a HUD counter answer a change in the same frame: its panel jumps into view instead of
/// sliding, and its label grows by one pixel step in gold for a moment.
class CounterPop final : public Component {
 public:
  /// How long the label stays enlarged.
  static constexpr float popSeconds = 0.15f;

  /// panel shows the counter; label is its number, which keeps its own size and colour between pops.
  CounterPop(PanelAnimator& panel, Text& label, Color popColour) : panel(panel), label(label), popColour(popColour) {}

  /// Brings the panel in at once and enlarges the label; with reduced motion the label only
  /// changes colour.
  void pop();
  void setReducedMotion(bool value) { reducedMotion = value; }
  bool popping() const { return popUntil > 0.0f; }

 protected:
  void onUpdate() override;

 private:
  void settle();

  PanelAnimator& panel;
  Text& label;
  Color popColour;
  Color restColour{};
  int restScale = 1;
  float popUntil = 0.0f;
  bool reducedMotion = false;
};

}  // namespace zr

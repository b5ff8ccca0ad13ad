#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace zr {

class Image;

/// Shows off a picture that was just bought: it fades from its silhouette into its colours while
/// it swells and shrinks back, then rests exactly as it was before the reveal.
class PurchaseReveal final : public Component {
 public:
  /// How long a reveal lasts.
  static constexpr float revealSeconds = 0.5f;
  /// The share of the reveal over which the colours come in.
  static constexpr float fadeShare = 0.6f;
  /// How much larger the picture is at the height of its pop.
  static constexpr float popGrowth = 0.25f;
  /// The tint held for the reveal under reduced motion, in place of the fade and the pop.
  static constexpr Color stillTint = Color::fromBytes(255, 224, 140);

  /// picture must outlive the reveal.
  explicit PurchaseReveal(Image& picture) : picture(picture) {}

  /// Starts a reveal from the colour the picture had before the purchase; the picture's current
  /// colour and size are its resting look.
  void play(Color from);
  /// Ends a running reveal at once, back at the resting look.
  void stop();
  bool revealing() const { return revealUntil > 0.0f; }
  void setReducedMotion(bool value) { reducedMotion = value; }

 protected:
  void onUpdate() override;

 private:
  // Shows the look at progress 0..1 through the reveal.
  void show(float progress);

  Image& picture;
  Color fromColour{};
  Color restColour{};
  Vec2 restSize{};
  Vec2 restPosition{};
  float revealUntil = 0.0f;
  bool reducedMotion = false;
};

}  // namespace zr

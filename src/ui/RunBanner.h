#pragma once

#include <deque>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace zr {

class PanelAnimator;
class Text;

/// A short banner across the play field ("NEW BEST", a level's name): it slides in, stays for
/// holdSeconds and slides out again; banners asked for meanwhile wait their turn. With reduced
/// motion it appears and goes without sliding.
class RunBanner final : public Component {
 public:
  static constexpr float slideSeconds = 0.25f;
  static constexpr float holdSeconds = 1.2f;

  /// panel carries the banner's show/hide animation; label is its text.
  RunBanner(PanelAnimator& panel, Text& label) : panel(panel), label(label) {}

  /// Queues a banner with this text in this colour.
  void show(std::string text, Color colour);
  void setReducedMotion(bool value);
  /// The text on show, or empty.
  const std::string& current() const;
  /// Banners still waiting.
  int waiting() const { return static_cast<int>(queue.size()); }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  enum class Phase { Idle, Entering, Holding, Leaving };
  struct Item {
    std::string text;
    Color colour;
  };

  PanelAnimator& panel;
  Text& label;
  std::deque<Item> queue;
  Phase phase = Phase::Idle;
  float leaveAt = 0.0f;
};

}  // namespace zr

#pragma once

#include "platform/scene/Component.h"

namespace zr {

class PlayerController;

/// The block the idle character stands on. It holds the character only until its run starts:
/// from then on a pilot who lets go must fall out of the view, where the boundary ends the run,
/// so at the first physics step of the run the pad and its collision shape are removed.
class LaunchPad final : public Component {
 public:
  /// player is the character the pad holds; it must outlive the pad (both live on one screen).
  explicit LaunchPad(const PlayerController& player) : player(player) {}

 protected:
  void onFixedUpdate() override;

 private:
  const PlayerController& player;
};

}  // namespace zr

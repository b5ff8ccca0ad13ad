#pragma once

#include <string>
#include <utility>

#include "platform/render/Sprite.h"

namespace zr {

/// A pop-up reward notice: the coins announced, its title, how long it stays fully shown and an
/// optional icon.
struct Achievement {
  int coinAmount = 0;
  std::string title;
  int showDuration = 0;
  SpriteRef customIcon;

  Achievement(int coinAmount, std::string title, int showDuration, SpriteRef customIcon)
      : coinAmount(coinAmount),
        title(std::move(title)),
        showDuration(showDuration),
        customIcon(std::move(customIcon)) {}
};

}  // namespace zr

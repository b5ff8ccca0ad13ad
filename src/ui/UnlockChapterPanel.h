#pragma once

#include <functional>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace zr {

class AudioSource;
class Button;
class ChapterTemplate;
class PixelPanelGenerator;
class Text;

/// Shown over a chapter the player does not own: its price (or "soon"), a buy button coloured
/// by affordability, a coin sound on each attempt, and the purchase report.
class UnlockChapterPanel final : public Component {
 public:
  using ChapterBought = std::function<void(const ChapterTemplate&)>;

  UnlockChapterPanel(AudioSource& audioSource, AudioClipRef notEnoughCoinsSound, AudioClipRef enoughCoinsSound,
                     Text& neededCoinsText, Button& buyButton, PixelPanelGenerator& pixelPanelGenerator)
      : audioSource(audioSource),
        notEnoughCoinsSound(std::move(notEnoughCoinsSound)),
        enoughCoinsSound(std::move(enoughCoinsSound)),
        neededCoinsText(neededCoinsText),
        buyButton(buyButton),
        pixelPanelGenerator(pixelPanelGenerator) {}

  /// Offers showChapter at the balance currentCoins; a click that can pay for an available
  /// chapter reports it through onBought. Replaces the offer of an earlier show.
  void show(const ChapterTemplate& showChapter, int currentCoins, ChapterBought onBought, bool soundState);

 private:
  void playCoinsSound(bool hasEnoughCoins);

  AudioSource& audioSource;
  AudioClipRef notEnoughCoinsSound;
  AudioClipRef enoughCoinsSound;
  Text& neededCoinsText;
  Button& buyButton;
  PixelPanelGenerator& pixelPanelGenerator;
  bool soundState = true;
};

}  // namespace zr

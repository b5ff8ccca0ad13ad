#include "ui/UnlockChapterPanel.h"

#include <string>
#include <utility>

#include "data/ChapterTemplate.h"
#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelGenerator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/CoinSound.h"

namespace zr {

void UnlockChapterPanel::show(const ChapterTemplate& showChapter, int currentCoins, ChapterBought onBought,
                              bool sound) {
  soundState = sound;
  neededCoinsText.setText(showChapter.id == -1 ? "soon" : std::to_string(showChapter.cost));
  const bool affordable = currentCoins >= showChapter.cost;
  pixelPanelGenerator.updateColorsAsync(affordable ? ColorUtil::canBuyChapter : ColorUtil::canNotBuyChapter, 0.005f);
  buyButton.removeAllListeners();
  buyButton.addListener([this, &showChapter, affordable, onBought = std::move(onBought)] {
    playCoinsSound(affordable);
    // An announced chapter cannot be sold whatever the balance.
    if (affordable && showChapter.id != -1) onBought(showChapter);
  });
}

void UnlockChapterPanel::playCoinsSound(bool hasEnoughCoins) {
  if (soundState) playCoinSound(audioSource, hasEnoughCoins ? enoughCoinsSound : notEnoughCoinsSound);
}

}  // namespace zr

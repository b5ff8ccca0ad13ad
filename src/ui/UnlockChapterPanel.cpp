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
  pixelPanelGenerator.updateColorsAsync(
      currentCoins >= showChapter.cost ? ColorUtil::canBuyChapter : ColorUtil::canNotBuyChapter, 0.005f);
  buyButton.removeAllListeners();
  // The handler keeps the chapter and the balance of this show: coins credited while the panel
  // stays up count only from the next show.
  buyButton.addListener([this, chapter = showChapter, currentCoins, onBought = std::move(onBought)] {
    const bool enough = currentCoins >= chapter.cost;
    playCoinsSound(enough);
    // An announced chapter cannot be sold whatever the balance.
    if (enough && chapter.id != -1) onBought(chapter);
  });
}

void UnlockChapterPanel::playCoinsSound(bool hasEnoughCoins) {
  if (soundState) playCoinSound(audioSource, hasEnoughCoins ? enoughCoinsSound : notEnoughCoinsSound);
}

}  // namespace zr

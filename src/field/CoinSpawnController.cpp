/*
 * init lays the coins out above the player, and each physics step then tests their circles against
 * the player's box. Both advance yRand, the head of the chain, so a collected coin moves above the
 * others. coinList and coinShapes are matched by index and must be refilled together.
 */
#include "field/CoinSpawnController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {

void CoinSpawnController::init(GameObject& player, bool isSoundOn, std::function<void()> onCoinCollect) {
  deleteOldCoins();
  this->onCoinCollect = std::move(onCoinCollect);
  playerBox = player.getComponent<BoxCollider2D>();
  this->isSoundOn = isSoundOn;
  yRand = player.transform().position().y;

  coinList.emplace();
  coinList->reserve(coinCount);
  coinShapes.clear();
  coinShapes.reserve(coinCount);
  for (int i = 0; i < coinCount; ++i) {
    yRand += drawGap();
    GameObject& coin = scene().instantiate(coinModel, {0.0f, yRand, 0.0f});
    coinList->push_back(&coin);
    coin.transform().setParent(&transform());
    coinShapes.push_back(coin.getComponentInChildren<CircleCollider2D>(true));
  }
}

std::span<GameObject* const> CoinSpawnController::coins() const {
  if (!coinList) return {};
  return *coinList;
}

void CoinSpawnController::deleteOldCoins() {
  if (!coinList) return;
  for (GameObject* coin : *coinList) scene().destroy(*coin);
}

float CoinSpawnController::drawGap() { return services().random.range(minCoinDistance, maxCoinDistance); }

void CoinSpawnController::repositionCoin(GameObject& coin) {
  // With the head at 60 and a drawn gap of 20, the coin goes to 80, and the next gap counts from
  // there.
  yRand += drawGap();
  coin.transform().setPosition({0.0f, yRand, 0.0f});
}

void CoinSpawnController::onFixedUpdate() {
  if (!coinList) return;
  for (std::size_t i = 0; i < coinList->size(); ++i) {
    const CircleCollider2D* shape = coinShapes[i];
    // A coin without a circle, or a player without a box, is passed over, so nothing is collected
    // from it.
    if (shape == nullptr || playerBox == nullptr || !shape->isTouching(*playerBox)) continue;
    if (isSoundOn) {
      if (coinAudioSource.isPlaying()) coinAudioSource.stop();
      coinAudioSource.play();
    }
    if (onCoinCollect) onCoinCollect();
    GameObject& coin = *(*coinList)[i];
    if (pickupEffect) pickupEffect(coin.transform().position().xy());
    repositionCoin(coin);
  }
}

}  // namespace zr

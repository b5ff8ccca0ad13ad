#pragma once

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectModel.h"

namespace zr {

class AudioSource;
class BoxCollider2D;
class CircleCollider2D;
class GameObject;

/// Keeps a fixed chain of coins on the character's line above it: a touched coin is counted,
/// sounds, and moves to the head of the chain.
class CoinSpawnController final : public Component {
 public:
  CoinSpawnController(ObjectModel coinModel, AudioSource& coinAudioSource)
      : coinModel(std::move(coinModel)), coinAudioSource(coinAudioSource) {}

  /// Smallest and largest vertical gap between successive coins.
  float minCoinDistance = 5.0f;
  float maxCoinDistance = 50.0f;

  /// Lays the coins out upwards from player's height, replacing those of an earlier call.
  /// player carries the character's box; onCoinCollect runs once per collected coin.
  void init(GameObject& player, bool isSoundOn, std::function<void()> onCoinCollect);

  /// Runs for each collected coin, after onCoinCollect, with the coin's position before it moves
  /// on: the place for the pick-up's glint and the counter's answer.
  void setPickupEffect(std::function<void(Vec2)> effect) { pickupEffect = std::move(effect); }

  /// The live coins in the order laid out; empty before init.
  std::span<GameObject* const> coins() const;
  /// The height of the highest coin laid so far.
  float chainHead() const { return yRand; }

 protected:
  void onFixedUpdate() override;

 private:
  void deleteOldCoins();
  void repositionCoin(GameObject& coin);
  float drawGap();

  static constexpr int coinCount = 3;

  ObjectModel coinModel;
  AudioSource& coinAudioSource;
  std::optional<std::vector<GameObject*>> coinList;
  // The circle of each coin in coinList, looked up once when it is laid out.
  std::vector<CircleCollider2D*> coinShapes;
  BoxCollider2D* playerBox = nullptr;
  float yRand = 0.0f;
  std::function<void()> onCoinCollect;
  std::function<void(Vec2)> pickupEffect;
  bool isSoundOn = false;
};

}  // namespace zr

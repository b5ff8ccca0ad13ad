#pragma once

#include <string>

#include "data/GameItem.h"
#include "data/Identifiable.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"

namespace zr {

/// A jetpack: thrust, top speed, pictures for idle and thrusting, an optional thrust sound.
class JetpackTemplate : public Identifiable, public GameItem {
 public:
  int id = -1;
  std::string jetpackName;
  std::string hint;
  SpriteRef jetpackIdle;
  SpriteRef jetpackFlying;
  int accelaration = 120;
  int maxSpeed = 20;
  AudioClipRef jetpackSound;
  int cost = 100;

  int getId() const override { return id; }
  void setId(int newId) override { id = newId; }
  ItemType getItemType() const override { return ItemType::JETPACK; }
};

}  // namespace zr

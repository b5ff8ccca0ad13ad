#pragma once

#include <string>

#include "data/GameItem.h"
#include "data/Identifiable.h"
#include "platform/render/Sprite.h"

namespace zr {

/// A playable character. mass is in hundredths: the flying body gets mass / 100.
class PlayerTemplate : public Identifiable, public GameItem {
 public:
  int id = 0;
  std::string playerName;
  std::string hint;
  SpriteRef player;
  int mass = 100;
  int cost = 100;

  int getId() const override { return id; }
  void setId(int newId) override { id = newId; }
  ItemType getItemType() const override { return ItemType::PLAYER; }
};

}  // namespace zr

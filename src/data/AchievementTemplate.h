#pragma once

#include <string>

#include "data/GameItem.h"
#include "data/Identifiable.h"

namespace zr {

/// An achievement as content: the item it would unlock and its conditions (-1: no condition).
/// The game pays its rewards by fixed rules and reads none of these.
class AchievementTemplate : public Identifiable {
 public:
  int id = 0;
  std::string achievementName;
  std::string hint;
  const GameItem* unlockItem = nullptr;  // not owned; points into the catalog
  int levelCondition = -1;
  int currentScoreCondition = -1;
  int totalScoreCondition = -1;
  int promotionCountCondition = -1;
  bool hasEnteredPromotionCondition = false;

  int getId() const override { return id; }
  void setId(int newId) override { id = newId; }
};

}  // namespace zr

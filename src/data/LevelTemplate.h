#pragma once

#include <string>
#include <vector>

#include "data/Identifiable.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ObjectModel.h"

namespace zr {

/// One level of a chapter: its length, enemy pacing, pictures and object models.
class LevelTemplate : public Identifiable {
 public:
  int id = -1;
  std::string levelName;
  int levelLength = 20;
  float defaultSpawnDelay = 1.0f;
  float spawnTimeReduce = 0.01f;
  float minSpawnDelay = 0.5f;
  SpriteRef transitionBackground;
  SpriteRef mainBackground;
  std::vector<ObjectModel> backgroundObjects;
  std::vector<ObjectModel> enemys;
  Color mainBackgroundColor{};

  int getId() const override { return id; }
  void setId(int newId) override { id = newId; }
};

}  // namespace zr

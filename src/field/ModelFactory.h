#pragma once

#include "data/ModelDescription.h"
#include "platform/scene/ObjectModel.h"

namespace zr {

/// Turns the catalog's object descriptions into scene recipes for the play field.
class ModelFactory {
 public:
  /// A sprite, and for a described shape a kinematic body with that collider; objects tagged
  /// "Enemy" also fly with an EnemyMovement and always get a solid shape, and described drift settings give a
  /// SnowFalling.
  static ObjectModel build(const ModelDescription& description);
};

}  // namespace zr

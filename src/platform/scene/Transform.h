#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace zr {

class GameObject;

/// Position, rotation and scale of a scene object, relative to its parent.
/// Rotations are Euler angles in degrees. The world is drawn orthographically on the xy plane, so a
/// turn about the vertical (y) axis shows as a horizontal mirror: 180 degrees points "right" to -x.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner; }

  Vec3 localPosition() const { return localPos; }
  void setLocalPosition(Vec3 p) { localPos = p; }
  Vec3 localEulerAngles() const { return localEuler; }
  void setLocalEulerAngles(Vec3 e) { localEuler = e; }
  Vec2 localScale() const { return scaleXY; }
  void setLocalScale(Vec2 s) { scaleXY = s; }

  /// World position.
  Vec3 position() const;
  void setPosition(Vec3 worldPosition);
  /// World rotation as the sum of the Euler angles along the parent chain.
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 worldEuler);
  /// The world-space direction of the local x axis ("right"), normalised.
  Vec2 right() const;

  /// Local-to-world map of the xy plane.
  Affine2 localToWorld() const;

  Transform* parent() const { return parentTransform; }
  const std::vector<Transform*>& children() const { return childList; }
  /// Re-parents this transform; the world position is kept. nullptr makes it a root.
  void setParent(Transform* newParent);
  /// True when t is this transform or one of its ancestors.
  bool isChildOf(const Transform& t) const;

 private:
  Affine2 localMatrix() const;

  GameObject* owner;
  Transform* parentTransform = nullptr;
  std::vector<Transform*> childList;
  Vec3 localPos{};
  Vec3 localEuler{};
  Vec2 scaleXY{1.0f, 1.0f};
};

}  // namespace zr

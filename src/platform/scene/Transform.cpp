/*
 * Turns a transform's stored local values into world values by walking up its parent links, with
 * nothing cached, so a change to an ancestor shows at the next read. The setters run the same walk
 * backwards and store only local values.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {

Affine2 Transform::localMatrix() const {
  // Rotation order z, then x, then y, projected onto the xy plane: a turn about x or y
  // shortens (and at 180 degrees mirrors) the matching screen axis.
  const float cz = std::cos(localEuler.z * degToRad), sz = std::sin(localEuler.z * degToRad);
  const float cx = std::cos(localEuler.x * degToRad), cy = std::cos(localEuler.y * degToRad);
  // Scale is applied first, then the z turn; the factors below shrink a and c, which feed x, and b
  // and d, which feed y.
  Affine2 m{cz * scaleXY.x, sz * scaleXY.x, -sz * scaleXY.y, cz * scaleXY.y, localPos.x, localPos.y};
  m.a *= cy;
  m.c *= cy;
  m.b *= cx;
  m.d *= cx;
  return m;
}

Affine2 Transform::localToWorld() const {
  Affine2 m = localMatrix();
  for (const Transform* p = parentTransform; p; p = p->parentTransform) m = p->localMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  if (!parentTransform) return localPos;
  const Vec2 xy = parentTransform->localToWorld().apply(localPos.xy());
  return {xy.x, xy.y, localPos.z + parentTransform->position().z};
}

void Transform::setPosition(Vec3 worldPosition) {
  if (!parentTransform) {
    localPos = worldPosition;
    return;
  }
  const Vec2 xy = parentTransform->localToWorld().inverse().apply(worldPosition.xy());
  // Depth skips the matrix and simply adds up: world z 5 under a parent at z 2 stores 3.
  localPos = {xy.x, xy.y, worldPosition.z - parentTransform->position().z};
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler;
  for (const Transform* p = parentTransform; p; p = p->parentTransform) e = e + p->localEuler;
  return e;
}

void Transform::setEulerAngles(Vec3 worldEuler) {
  localEuler = parentTransform ? worldEuler - parentTransform->eulerAngles() : worldEuler;
}

Vec2 Transform::right() const {
  const Vec2 r = localToWorld().applyLinear({1.0f, 0.0f});
  const float len = r.length();
  return len > 0.0f ? r / len : Vec2{1.0f, 0.0f};
}

void Transform::setParent(Transform* newParent) {
  // Refusing a descendant as parent keeps the chain free of loops, which the upward walks need to
  // end.
  if (newParent == parentTransform || (newParent && newParent->isChildOf(*this))) return;
  // Read before the links change; local rotation and scale stay as they are, so their world values
  // may change.
  const Vec3 world = position();
  if (parentTransform) std::erase(parentTransform->childList, this);
  parentTransform = newParent;
  if (newParent) newParent->childList.push_back(this);
  owner->forgetHierarchyState();
  owner->scene().noteHierarchyChange();
  setPosition(world);
}

bool Transform::isChildOf(const Transform& t) const {
  for (const Transform* p = this; p; p = p->parentTransform)
    if (p == &t) return true;
  return false;
}

}  // namespace zr

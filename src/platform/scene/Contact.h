#pragma once

namespace zr {

class GameObject;
class Collider;

/// A contact-begin or trigger-exit report: the object on the other side, and the shapes involved.
struct Contact {
  GameObject* otherObject = nullptr;
  Collider* otherCollider = nullptr;
  Collider* ownCollider = nullptr;
};

}  // namespace zr

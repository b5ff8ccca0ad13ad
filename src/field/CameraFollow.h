#pragma once

#include "platform/scene/Component.h"

namespace zr {

/// Keeps the camera level with its target whenever the target is higher; never moves it down.
class CameraFollow final : public Component {
 public:
  explicit CameraFollow(Transform& target) : target(target) {}

 protected:
  void onFixedUpdate() override;

 private:
  Transform& target;
};

}  // namespace zr

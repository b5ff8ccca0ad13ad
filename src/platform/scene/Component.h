#pragma once

#include "platform/scene/Contact.h"
#include "platform/scene/Routine.h"

namespace zr {

class GameObject;
class Transform;
class Scene;
struct Services;

/// Behaviour attached to a scene object. The scene calls the hooks in the frame order:
/// onCreate when added, onStart before the first per-frame call while active, onFixedUpdate each
/// physics step, onUpdate each frame, the contact hooks after a physics step, onDestroy when the
/// object is destroyed (deferred to the end of the frame) or the screen is unloaded.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner; }
  Transform& transform() const;
  Scene& scene() const;
  Services& services() const;

  bool enabled() const { return isEnabled; }
  void setEnabled(bool value) { isEnabled = value; }
  /// Enabled, on an object that is active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  /// Starts a stepped routine owned by this component; it ends with the component.
  void startRoutine(Routine routine);
  /// Ends every routine of this component.
  void stopAllRoutines();

 protected:
  virtual void onCreate() {}
  virtual void onStart() {}
  // The base per-frame hooks also note that the class has none of its own, so the scene stops
  // calling them: most components (labels, images, colliders) never update.
  virtual void onUpdate() { updates = false; }
  virtual void onFixedUpdate() { fixedUpdates = false; }
  virtual void onContactBegin(const Contact&) {}
  virtual void onTriggerExit(const Contact&) {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner = nullptr;
  bool isEnabled = true;
  bool started = false;
  bool updates = true;       // false once the base onUpdate ran
  bool fixedUpdates = true;  // false once the base onFixedUpdate ran
};

}  // namespace zr

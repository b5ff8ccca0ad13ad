/*
 * Forwards a component's requests to its object and scene, which works only once attach has set
 * the owner, so not in a constructor.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {

Transform& Component::transform() const { return owner->transform(); }
Scene& Component::scene() const { return owner->scene(); }
Services& Component::services() const { return owner->scene().services(); }

bool Component::isActiveAndEnabled() const {
  return isEnabled && !owner->isBeingDestroyed() && owner->activeInHierarchy();
}

// The routine runs to its first wait before this returns.
void Component::startRoutine(Routine routine) { scene().routines().start(*this, std::move(routine)); }
void Component::stopAllRoutines() { scene().routines().stopAll(*this); }

}  // namespace zr

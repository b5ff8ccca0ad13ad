/*
 * Builds a recipe that assembles a play-field object from its description. The recipe adds the
 * tag, sprite and drift first, then the collision parts if a shape is described. The tag decides
 * whether the object also gets a body and flies by itself.
 */
#include "field/ModelFactory.h"

#include "field/EnemyMovement.h"
#include "field/SnowFalling.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace zr {

ObjectModel ModelFactory::build(const ModelDescription& description) {
  // The lambda holds its own copy of the description, so the recipe stays valid after the caller's
  // object is gone.
  return {description.name, [description](GameObject& object) {
            if (!description.tag.empty()) object.setTag(description.tag);
            object.addComponent<SpriteRenderer>().sprite = description.sprite;
            if (description.drift) {
              auto& drift = object.addComponent<SnowFalling>();
              drift.fallSpeed = description.drift->fallSpeed;
              drift.fallSpeedDelta = description.drift->fallSpeedDelta;
            }
            const ShapeDescription& shape = description.shape;
            // Leaving here also skips the body and EnemyMovement, so an "Enemy" without a shape
            // does not move by this recipe.
            if (shape.kind == ShapeKind::NONE) return;
            // Enemies move themselves: by code only, never by gravity or pushes. Other shapes
            // (pickups) get no body, so they never meet the play field's boundary.
            const bool mover = object.compareTag("Enemy");
            if (mover) object.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
            if (shape.kind == ShapeKind::BOX) {
              auto& box = object.addComponent<BoxCollider2D>();
              box.setSize(shape.size);
              box.setTrigger(shape.isTrigger);
            } else {
              // Any kind other than NONE and BOX ends up as a circle.
              auto& circle = object.addComponent<CircleCollider2D>();
              circle.setRadius(shape.radius);
              circle.setTrigger(shape.isTrigger);
            }
            if (mover) object.addComponent<EnemyMovement>();
          }};
}

}  // namespace zr

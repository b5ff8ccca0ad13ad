#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "support/TestServices.h"

namespace zr {

/// One delivered event as a handler saw it.
struct SeenEvent {
  std::string kind;
  std::string otherName;
  std::string otherTag;
  bool worldLocked = false;  // true would mean delivery from inside the step
  bool operator==(const SeenEvent&) const = default;
};

/// Records the contact events of its object; optionally destroys the other object on contact.
class EventLog : public Component {
 public:
  explicit EventLog(std::vector<SeenEvent>& out, bool destroyOther = false) : out(out), destroyOther(destroyOther) {}

 protected:
  void onContactBegin(const Contact& c) override { record("begin", c); }
  void onTriggerExit(const Contact& c) override { record("exit", c); }

 private:
  void record(const char* kind, const Contact& c) {
    out.push_back({kind, c.otherObject->name(), c.otherObject->tag(), scene().physics().box2d().IsLocked()});
    if (destroyOther) scene().destroy(*c.otherObject);
  }
  std::vector<SeenEvent>& out;
  bool destroyOther;
};

/// Moves a kinematic body by a fixed displacement every physics step, as an explicit position move.
class Mover : public Component {
 public:
  explicit Mover(Vec2 perStep) : perStep(perStep) {}

 protected:
  void onStart() override { body = gameObject().getComponent<Rigidbody2D>(); }
  void onFixedUpdate() override { body->movePosition(body->position() + perStep); }

 private:
  Vec2 perStep;
  Rigidbody2D* body = nullptr;
};

class PhysicsTest : public ::testing::Test {
 protected:
  TestServices env;
  Scene& scene() { return env.scene(); }
  float dt() const { return env.time.fixedDeltaTime; }

  /// An object with an optional body and a box shape of the given size.
  GameObject& makeBox(const std::string& name, const std::string& tag, Vec2 position, Vec2 size, bool withBody,
                      BodyType type = BodyType::Dynamic, bool trigger = false) {
    GameObject& o = scene().createObject(name);
    o.setTag(tag);
    o.transform().setPosition({position.x, position.y, 0.0f});
    if (withBody) {
      auto& body = o.addComponent<Rigidbody2D>();
      body.setBodyType(type);
      body.setGravityScale(0.0f);
    }
    auto& box = o.addComponent<BoxCollider2D>();
    box.setSize(size);
    box.setTrigger(trigger);
    return o;
  }

  void steps(int count) {
    for (int i = 0; i < count; ++i) scene().fixedStep();
  }
};

}  // namespace zr

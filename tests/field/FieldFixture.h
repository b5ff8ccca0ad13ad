#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "support/TestServices.h"

namespace zr {

/// A fresh main-screen-like scene with helpers to build the play field's objects by hand.
class FieldTest : public testing::Test {
 protected:
  TestServices env;
  Scene& scene() { return env.scene(); }
  float dt() const { return env.time.fixedDeltaTime; }

  /// A clip long enough never to run out within a test.
  static AudioClipRef longClip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->lengthSeconds = 1000.0f;
    return clip;
  }

  /// A kinematic box with a tag, as enemies and obstacles are.
  GameObject& makeObstacle(const std::string& tag, Vec2 position, Vec2 size = {1.0f, 1.0f}) {
    GameObject& o = scene().createObject(tag + " obstacle");
    o.setTag(tag);
    o.transform().setPosition({position.x, position.y, 0.0f});
    o.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    o.addComponent<BoxCollider2D>().setSize(size);
    return o;
  }

  /// Runs frames until pred holds, at most limit frames; returns whether it held.
  template <class Pred>
  bool runUntil(Pred pred, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (pred()) return true;
      env.runFrame();
    }
    return pred();
  }
};

}  // namespace zr

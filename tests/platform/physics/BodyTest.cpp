#include <box2d/box2d.h>

#include "PhysicsFixtures.h"

namespace zr {
namespace {

// Adds a force on every physics step, or on the first one only.
class Thruster : public Component {
 public:
  Thruster(Vec2 force, bool continuous) : force(force), continuous(continuous) {}

 protected:
  void onStart() override { body = gameObject().getComponent<Rigidbody2D>(); }
  void onFixedUpdate() override {
    if (continuous || !applied) body->addForce(force);
    applied = true;
  }

 private:
  Vec2 force;
  bool continuous;
  bool applied = false;
  Rigidbody2D* body = nullptr;
};

using BodyTest = PhysicsTest;

TEST_F(BodyTest, ForceIntegratesLikeTheHandCalculation) {
  // Per step: v = (v + dt * (F / m + g * gravityScale)) / (1 + dt * drag), then y += dt * v; dt = 1/60, g = -9.81.
  struct Case {
    float mass, gravityScale, force, drag;
    bool continuous;
    int steps;
    float velocity, height;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 84.0f, 0.0f, true, 5, 6.1825f, 0.309125f},    // the jetpack's 84 N on a 1 kg character
      {2.5f, 1.0f, 84.0f, 0.0f, true, 5, 1.9825f, 0.099125f},    // heavier character, same thrust
      {0.01f, 0.0f, 0.84f, 0.0f, true, 4, 5.6f, 0.233333f},      // no gravity: F / m alone
      {1.0f, 2.0f, 0.0f, 0.0f, true, 3, -0.981f, -0.0327f},      // gravity scale doubles the fall
      {1.0f, 1.0f, 84.0f, 0.0f, false, 3, 0.9095f, 0.05365f},    // a force added once acts for one step only
      {1.0f, 1.0f, 84.0f, 0.5f, true, 5, 6.030894f, 0.303213f},  // drag damps the velocity every step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mass " << c.mass << " force " << c.force << " continuous " << c.continuous);
    GameObject& o = makeBox("character", "Player", {0.0f, 10.0f}, {0.5f, 0.5f}, true);
    auto& body = *o.getComponent<Rigidbody2D>();
    body.setMass(c.mass);
    body.setGravityScale(c.gravityScale);
    body.setDrag(c.drag);
    o.addComponent<Thruster>(Vec2{0.0f, c.force}, c.continuous);
    steps(c.steps);
    EXPECT_NEAR(body.velocity().y, c.velocity, 1e-4f);
    EXPECT_NEAR(body.position().y - 10.0f, c.height, 1e-4f);
    EXPECT_NEAR(o.transform().position().y - 10.0f, c.height, 1e-4f);
    EXPECT_EQ(body.velocity().x, 0.0f);
    scene().destroy(o);
    scene().flushDestroyed();
  }
}

TEST_F(BodyTest, MassIsSetAfterTheShapesAndKeptWhenShapesAreAddedLater) {
  // The character's mass is its template's hundredths: 100 -> 1.0, 250 -> 2.5, 1 -> 0.01.
  for (int hundredths : {100, 250, 1}) {
    const float expected = static_cast<float>(hundredths) / 100.0f;
    GameObject& o = makeBox("character", "Player", {}, {2.0f, 3.0f}, true);  // area 6: Box2D alone would say 6 kg
    auto& body = *o.getComponent<Rigidbody2D>();
    body.setMass(expected);
    steps(1);
    EXPECT_FLOAT_EQ(body.body().GetMass(), expected) << hundredths;

    GameObject& child = scene().createObject("extra", &o);
    child.addComponent<CircleCollider2D>().setRadius(1.0f);
    steps(1);
    EXPECT_FLOAT_EQ(body.body().GetMass(), expected) << hundredths << " after a shape was added";
    scene().destroy(o);
    scene().flushDestroyed();
  }
}

TEST_F(BodyTest, KinematicMoveLandsOnItsTargetAndStopsThere) {
  struct Case {
    Vec2 start, target, landing;
  };
  const Case cases[] = {
      {{0.0f, 0.0f}, {1.5f, -0.25f}, {1.5f, -0.25f}},
      {{-3.0f, 7.0f}, {-3.0833333f, 7.0f}, {-3.0833333f, 7.0f}},  // an enemy's step: 5 units/s at 1/60 s
      {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
      {{0.0f, 0.0f}, {3.0f, 0.0f}, {2.0f, 0.0f}},  // Box2D moves at most 2 units per step
  };
  for (const Case& c : cases) {
    GameObject& o = makeBox("enemy", "Enemy", c.start, {1.0f, 1.0f}, true, BodyType::Kinematic);
    o.transform().setPosition({c.start.x, c.start.y, 4.0f});
    auto& body = *o.getComponent<Rigidbody2D>();
    steps(1);
    body.movePosition(c.target);
    steps(1);
    EXPECT_NEAR(body.position().x, c.landing.x, 1e-5f);
    EXPECT_NEAR(body.position().y, c.landing.y, 1e-5f);
    EXPECT_NEAR(o.transform().position().x, c.landing.x, 1e-5f);
    EXPECT_NEAR(o.transform().position().y, c.landing.y, 1e-5f);
    EXPECT_EQ(o.transform().position().z, 4.0f);
    EXPECT_EQ(body.velocity(), (Vec2{0.0f, 0.0f}));
    steps(2);  // no further move requested: it stays
    EXPECT_NEAR(body.position().x, c.landing.x, 1e-5f);
    scene().destroy(o);
    scene().flushDestroyed();
  }
}

TEST_F(BodyTest, TransformMovedByCodeCarriesTheBodyAlong) {
  GameObject& mover = makeBox("mover", "Enemy", {0.0f, 0.0f}, {1.0f, 1.0f}, true, BodyType::Kinematic);
  auto& body = *mover.getComponent<Rigidbody2D>();
  GameObject& holder = scene().createObject("holder");
  holder.transform().setPosition({10.0f, 5.0f, 0.0f});
  steps(1);

  mover.transform().setPosition({2.0f, 3.0f, 0.0f});
  steps(1);
  EXPECT_EQ(body.position(), (Vec2{2.0f, 3.0f}));

  // Re-parenting keeps the world position; moving the parent then moves the body.
  mover.transform().setParent(&holder.transform());
  holder.transform().setPosition({11.0f, 5.0f, 0.0f});
  steps(1);
  EXPECT_NEAR(body.position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(body.position().y, 3.0f, 1e-5f);
}

TEST_F(BodyTest, DynamicBodyTurnsItsTransformUnlessRotationIsFixed) {
  for (bool fixed : {false, true}) {
    GameObject& o = makeBox("spinner", "Untagged", {}, {2.0f, 1.0f}, true);
    auto& body = *o.getComponent<Rigidbody2D>();
    body.setFixedRotation(fixed);
    steps(1);
    // A 1 kg box of 2 x 1 has inertia (2*2 + 1*1) / 12: the chosen mass scales Box2D's inertia too.
    body.body().ApplyAngularImpulse(0.1f, true);
    steps(6);
    const float expectedTurn = fixed ? 0.0f : 0.1f / (5.0f / 12.0f) * 6.0f / 60.0f;
    EXPECT_NEAR(o.transform().eulerAngles().z, expectedTurn / degToRad, 1e-3f) << fixed;
    scene().destroy(o);
    scene().flushDestroyed();
  }
}

TEST_F(BodyTest, EachScreenHasItsOwnWorldWithDefaultGravity) {
  Scene other(env.services, 1);
  EXPECT_NE(&scene().physics().box2d(), &other.physics().box2d());
  EXPECT_EQ(other.physics().gravity(), (Vec2{0.0f, -9.81f}));

  scene().physics().setGravity({0.0f, -20.0f});
  GameObject& faller = makeBox("faller", "Untagged", {}, {1.0f, 1.0f}, true);
  faller.getComponent<Rigidbody2D>()->setGravityScale(1.0f);
  steps(1);
  EXPECT_NEAR(faller.getComponent<Rigidbody2D>()->velocity().y, -20.0f / 60.0f, 1e-5f);
  EXPECT_EQ(other.physics().gravity(), (Vec2{0.0f, -9.81f}));
  EXPECT_EQ(scene().physics().box2d().GetBodyCount(), 1);
  EXPECT_EQ(other.physics().box2d().GetBodyCount(), 0);

  // Loading a screen replaces the world with a fresh one.
  env.loadEmptyScreen();
  env.runFrame();
  EXPECT_EQ(scene().physics().box2d().GetBodyCount(), 0);
  EXPECT_EQ(scene().physics().gravity(), (Vec2{0.0f, -9.81f}));
}

}  // namespace
}  // namespace zr

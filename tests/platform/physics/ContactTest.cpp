#include "PhysicsFixtures.h"

namespace zr {
namespace {

// On a trigger exit, turns another body static; Box2D ends that body's contacts at once.
class TypeSwitcher : public Component {
 public:
  explicit TypeSwitcher(Rigidbody2D& target) : target(target) {}

 protected:
  void onTriggerExit(const Contact&) override { target.setBodyType(BodyType::Static); }

 private:
  Rigidbody2D& target;
};

class ContactTest : public PhysicsTest {
 protected:
  std::vector<SeenEvent> playerLog, enemyLog, areaLog;

  // A resting character and an enemy flying into it from the right.
  void playerMeetsEnemy(bool destroyOther = false) {
    makeBox("player", "Player", {0.0f, 0.0f}, {1.0f, 1.0f}, true).addComponent<EventLog>(playerLog, destroyOther);
    GameObject& enemy = makeBox("enemy", "Enemy", {2.0f, 0.0f}, {1.0f, 1.0f}, true, BodyType::Kinematic);
    enemy.addComponent<EventLog>(enemyLog, destroyOther);
    enemy.addComponent<Mover>(Vec2{-0.1f, 0.0f});
  }
};

TEST_F(ContactTest, ContactBeginReachesBothBodiesAfterTheStepNamingTheOther) {
  playerMeetsEnemy();
  steps(8);
  EXPECT_TRUE(playerLog.empty());  // still a gap between them
  steps(12);
  EXPECT_EQ(playerLog, (std::vector<SeenEvent>{{"begin", "enemy", "Enemy", false}}));
  EXPECT_EQ(enemyLog, (std::vector<SeenEvent>{{"begin", "player", "Player", false}}));
}

TEST_F(ContactTest, ShapeOnAChildReportsToTheBodyOwnerAndIsNamedByItsOwnObject) {
  GameObject& ship = scene().createObject("ship");
  ship.transform().setPosition({0.0f, 3.0f, 0.0f});
  ship.addComponent<Rigidbody2D>();
  std::vector<SeenEvent> shipLog, hullLog, groundLog;
  ship.addComponent<EventLog>(shipLog);
  GameObject& hull = scene().createObject("hull", &ship);
  hull.setTag("Hull");
  hull.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
  hull.addComponent<BoxCollider2D>().setSize({1.0f, 1.0f});
  hull.addComponent<EventLog>(hullLog);
  GameObject& ground = makeBox("ground", "Ground", {0.0f, 0.0f}, {10.0f, 1.0f}, false);
  ground.addComponent<EventLog>(groundLog);

  // The hull's bottom starts 1 unit above the ground; it falls onto it within a second.
  steps(60);
  EXPECT_EQ(shipLog, (std::vector<SeenEvent>{{"begin", "ground", "Ground", false}}));
  EXPECT_TRUE(hullLog.empty());
  EXPECT_EQ(groundLog, (std::vector<SeenEvent>{{"begin", "hull", "Hull", false}}));
  EXPECT_NEAR(hull.transform().position().y, 1.0f, 0.05f);  // resting on the ground's top at 0.5
}

TEST_F(ContactTest, LeavingATriggerAreaReportsAnExitToTheAreaOnly) {
  struct Case {
    const char* what;
    bool areaHasKinematicBody;  // an area that moves with the camera
    BodyType leaver;
  };
  const Case cases[] = {
      {"kinematic mover leaves a static area", false, BodyType::Kinematic},
      {"kinematic mover leaves a kinematic area", true, BodyType::Kinematic},
      {"falling character leaves a static area", false, BodyType::Dynamic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestServices local;
    Scene& s = local.scene();
    std::vector<SeenEvent> area, leaverLog;
    GameObject& boundary = s.createObject("boundary");
    if (c.areaHasKinematicBody) boundary.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    auto& box = boundary.addComponent<BoxCollider2D>();
    box.setSize({4.0f, 4.0f});
    box.setTrigger(true);
    boundary.addComponent<EventLog>(area);

    GameObject& leaving = s.createObject("leaver");
    leaving.setTag(c.leaver == BodyType::Dynamic ? "Player" : "Enemy");
    leaving.addComponent<Rigidbody2D>().setBodyType(c.leaver);
    leaving.addComponent<BoxCollider2D>().setSize({0.5f, 0.5f});
    leaving.addComponent<EventLog>(leaverLog);
    if (c.leaver == BodyType::Kinematic) leaving.addComponent<Mover>(Vec2{0.2f, 0.0f});

    for (int i = 0; i < 5; ++i) s.fixedStep();
    EXPECT_TRUE(area.empty()) << "no report while inside";
    for (int i = 0; i < 80; ++i) s.fixedStep();
    EXPECT_EQ(area, (std::vector<SeenEvent>{{"exit", "leaver", leaving.tag(), false}}));
    EXPECT_TRUE(leaverLog.empty());
  }
}

// Shapes meet only when one of them belongs to a body: a pickup without one, moved out of a
// boundary area that has none either, reports nothing (and is not removed by it).
TEST_F(ContactTest, ShapesWithoutBodiesNeverMeet) {
  struct Case {
    const char* what;
    bool pickupHasBody;
    std::size_t exits;
  };
  const Case cases[] = {{"neither has a body", false, 0u}, {"the pickup has a kinematic body", true, 1u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestServices local;
    Scene& s = local.scene();
    std::vector<SeenEvent> area;
    GameObject& boundary = s.createObject("boundary");
    auto& box = boundary.addComponent<BoxCollider2D>();
    box.setSize({4.0f, 4.0f});
    box.setTrigger(true);
    boundary.addComponent<EventLog>(area);

    GameObject& pickup = s.createObject("coin");
    if (c.pickupHasBody) pickup.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    auto& circle = pickup.addComponent<CircleCollider2D>();
    circle.setRadius(0.3f);
    circle.setTrigger(true);

    for (int i = 0; i < 3; ++i) s.fixedStep();
    pickup.transform().setPosition({0.0f, 30.0f, 0.0f});
    for (int i = 0; i < 3; ++i) s.fixedStep();
    EXPECT_EQ(area.size(), c.exits);
  }
}

TEST_F(ContactTest, HandlerDestroyingTheOtherObjectStopsDeliveryToIt) {
  playerMeetsEnemy(true);
  steps(20);
  // Whichever side heard first destroyed the other; the other, being destroyed, hears nothing.
  ASSERT_EQ(playerLog.size() + enemyLog.size(), 1u);
  const bool playerFirst = playerLog.size() == 1;
  env.runFrame();  // the end of the frame destroys it
  EXPECT_EQ(scene().find(playerFirst ? "enemy" : "player"), nullptr);
  EXPECT_NE(scene().find(playerFirst ? "player" : "enemy"), nullptr);
  steps(10);
  EXPECT_EQ(playerLog.size() + enemyLog.size(), 1u);
}

TEST_F(ContactTest, DestroyingAnObjectInsideATriggerLeavesNoReportNamingIt) {
  // DestroyBody ends the contacts at once, outside the step; those reports must not outlive the objects.
  for (const char* destroyed : {"mover", "boundary"}) {
    SCOPED_TRACE(destroyed);
    TestServices local;
    Scene& s = local.scene();
    std::vector<SeenEvent> area, moverLog;
    GameObject& boundary = s.createObject("boundary");
    auto& box = boundary.addComponent<BoxCollider2D>();
    box.setSize({4.0f, 4.0f});
    box.setTrigger(true);
    boundary.addComponent<EventLog>(area);
    GameObject& mover = s.createObject("mover");
    mover.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    mover.addComponent<BoxCollider2D>();
    mover.addComponent<EventLog>(moverLog);
    s.fixedStep();
    s.fixedStep();

    s.destroy(*s.find(destroyed));
    s.flushDestroyed();
    s.fixedStep();
    s.fixedStep();
    EXPECT_TRUE(area.empty());
    EXPECT_TRUE(moverLog.empty());
    EXPECT_EQ(s.physics().box2d().GetBodyCount(), 1);
  }
}

TEST_F(ContactTest, ReportsRaisedByAHandlerAreDeliveredInTheSamePass) {
  std::vector<SeenEvent> firstArea, secondArea;
  GameObject& parked = makeBox("parked", "Enemy", {10.0f, 0.0f}, {0.5f, 0.5f}, true, BodyType::Kinematic);
  makeBox("first", "Area", {0.0f, 0.0f}, {2.0f, 2.0f}, false, BodyType::Static, true)
      .addComponent<TypeSwitcher>(*parked.getComponent<Rigidbody2D>());
  scene().find("first")->addComponent<EventLog>(firstArea);
  makeBox("second", "Area", {10.0f, 0.0f}, {2.0f, 2.0f}, false, BodyType::Static, true)
      .addComponent<EventLog>(secondArea);
  makeBox("mover", "Enemy", {0.0f, 0.0f}, {0.5f, 0.5f}, true, BodyType::Kinematic)
      .addComponent<Mover>(Vec2{0.25f, 0.0f});

  int exitStep = 0;
  for (int i = 1; i <= 20 && firstArea.empty(); ++i) {
    scene().fixedStep();
    exitStep = i;
  }
  ASSERT_EQ(firstArea.size(), 1u);
  EXPECT_EQ(firstArea[0].otherName, "mover");
  // The switch to static ended the parked body's contact with the second area during that delivery.
  EXPECT_EQ(secondArea, (std::vector<SeenEvent>{{"exit", "parked", "Enemy", false}})) << "step " << exitStep;
}

TEST_F(ContactTest, TouchingIsWhatTheLastStepReported) {
  GameObject& player = makeBox("player", "Player", {0.0f, 0.0f}, {1.0f, 1.0f}, true);
  GameObject& coin = scene().createObject("coin");
  coin.transform().setPosition({5.0f, 0.0f, 0.0f});
  auto& circle = coin.addComponent<CircleCollider2D>();
  circle.setRadius(0.4f);
  circle.setTrigger(true);
  const Collider& box = *player.getComponent<BoxCollider2D>();
  EXPECT_FALSE(box.isTouching(circle)) << "before the shapes exist";
  steps(1);
  EXPECT_FALSE(box.isTouching(circle));

  coin.transform().setPosition({0.6f, 0.0f, 0.0f});  // overlaps the box now
  EXPECT_FALSE(box.isTouching(circle)) << "no fresh overlap query";
  steps(1);
  EXPECT_TRUE(box.isTouching(circle));
  EXPECT_TRUE(circle.isTouching(box));

  coin.transform().setPosition({3.0f, 0.0f, 0.0f});
  EXPECT_TRUE(box.isTouching(circle)) << "still the last step's report";
  steps(1);
  EXPECT_FALSE(box.isTouching(circle));
  EXPECT_FALSE(circle.isTouching(box));
}

TEST_F(ContactTest, ShapeSettingsApplyToTheContactTest) {
  // A box of 1 at the origin and a circle whose edge is 1.2 away: too small, then grown, then moved by offset.
  GameObject& player = makeBox("player", "Player", {0.0f, 0.0f}, {1.0f, 1.0f}, true);
  GameObject& coin = scene().createObject("coin");
  coin.transform().setPosition({2.0f, 0.0f, 0.0f});
  auto& circle = coin.addComponent<CircleCollider2D>();
  circle.setRadius(0.3f);
  const Collider& box = *player.getComponent<BoxCollider2D>();
  steps(1);
  EXPECT_FALSE(box.isTouching(circle));
  circle.setRadius(1.6f);
  steps(1);
  EXPECT_TRUE(box.isTouching(circle));
  circle.setRadius(0.3f);
  circle.setOffset({-1.6f, 0.0f});
  steps(1);
  EXPECT_TRUE(box.isTouching(circle));
  coin.transform().setLocalScale({0.5f, 0.5f});  // scale counts when the shape is built
  circle.setOffset({-2.2f, 0.0f});               // unscaled this would reach the box
  steps(1);
  EXPECT_FALSE(box.isTouching(circle));
}

}  // namespace
}  // namespace zr

/*
 * Drives the scene runtime through whole frames and checks what scripts and game objects can
 * observe: the order of lifecycle hooks, fixed stepping, world holds, active state, deferred
 * destruction, parenting and lookups. Lifecycle tests attach Recorder components, which append
 * entries such as "a.update" to the fixture's journal, then call env.runFrame() and compare the
 * journal with an exact sequence. Where only later hooks matter, a warm-up frame runs first and
 * the journal is cleared. The hierarchy and transform tests mostly query objects directly, without
 * running a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "support/TestServices.h"

namespace zr {
namespace {

// Records every hook it sees into a shared journal, tagged with its name.
class Recorder : public Component {
 public:
  // The journal is kept by reference, so the vector passed in must outlive the component,
  // including the onDestroy call at teardown.
  Recorder(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
  std::vector<std::string>& journal;
  std::string name;

 protected:
  void onCreate() override { journal.push_back(name + ".create"); }
  void onStart() override { journal.push_back(name + ".start"); }
  void onUpdate() override { journal.push_back(name + ".update"); }
  void onFixedUpdate() override { journal.push_back(name + ".fixed"); }
  void onDestroy() override { journal.push_back(name + ".destroy"); }
};

class SceneRuntimeTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the scene, whose teardown still records
  TestServices env;
  Scene& scene() { return env.scene(); }
};

TEST_F(SceneRuntimeTest, FrameRunsStartThenFixedStepsThenUpdatesInCreationOrder) {
  scene().createObject("a").addComponent<Recorder>(journal, "a");
  scene().createObject("b").addComponent<Recorder>(journal, "b");
  env.runFrame();
  // The order is by phase first and by creation second: both objects finish one hook before either
  // gets the next. A default frame lasts 1/60 s, which yields exactly one fixed step here.
  const std::vector<std::string> expected{"a.create", "b.create", "a.start",  "b.start",
                                          "a.fixed",  "b.fixed",  "a.update", "b.update"};
  EXPECT_EQ(journal, expected);
}

TEST_F(SceneRuntimeTest, FixedStepsFollowAccumulatedTimeAndAreCapped) {
  struct Case {
    double frameTime;
    std::vector<int> stepsPerFrame;
  };
  // The fixed step is 1/60 s. A frame of 1/120 s holds only half a step, so the first frame runs
  // none and the second completes one, giving 0, 1, 0, 1. A frame of 0.5 s would hold 30 steps,
  // and the second count of 5 cannot tell a backlog from a new stall, only that the cap holds
  // again.
  const Case cases[] = {
      {1.0 / 60.0, {1, 1, 1, 1}},
      {1.0 / 30.0, {2, 2, 2}},
      {1.0 / 120.0, {0, 1, 0, 1}},
      {0.5, {5, 5}},  // a stall: clamped, at most five steps, the rest dropped
  };
  for (const Case& c : cases) {
    // A fresh set of services per case keeps leftover accumulated time from leaking into the next
    // case's counts.
    TestServices local(c.frameTime);
    std::vector<int> steps;
    for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
      local.runFrame();
      steps.push_back(local.engine.lastFixedSteps());
    }
    EXPECT_EQ(steps, c.stepsPerFrame) << "frame time " << c.frameTime;
  }
}

// Two holds need two releases before the world moves again; updates and the clock go on meanwhile.
TEST_F(SceneRuntimeTest, AHeldWorldRunsNoFixedStepsUntilEveryHoldIsReleased) {
  scene().createObject("a").addComponent<Recorder>(journal, "a");
  // This frame gets create and start out of the way, so after the clear only per-frame hooks can
  // appear.
  env.runFrame();
  journal.clear();
  scene().holdWorld();
  scene().holdWorld();
  const float heldAt = env.time.time;
  env.runFrame();
  // One of the two holds remains, so the next frame must still run without a fixed step.
  scene().releaseWorld();
  env.runFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "a.update"}));
  EXPECT_GT(env.time.time, heldAt);
  scene().releaseWorld();
  scene().releaseWorld();  // one too many changes nothing
  journal.clear();
  env.runFrame();
  // A single a.fixed shows that the time spent held is not made up afterwards with extra steps.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.fixed", "a.update"}));
  EXPECT_FALSE(scene().worldHeld());
}

// The first frame sees time 0, and the third starts after two frames of 1/60 s, so it sees 2/60.
// The frame count, by contrast, already includes the current frame and reads 3.
TEST_F(SceneRuntimeTest, GameClockIsTimeAtFrameStart) {
  env.runFrame();
  EXPECT_FLOAT_EQ(env.time.time, 0.0f);
  env.runFrame();
  env.runFrame();
  EXPECT_NEAR(env.time.time, 2.0f / 60.0f, 1e-6f);
  EXPECT_NEAR(env.time.deltaTime, 1.0f / 60.0f, 1e-6f);
  EXPECT_EQ(env.time.frameCount, 3);
}

TEST_F(SceneRuntimeTest, InactiveObjectsGetNoCallbacksUntilActivated) {
  GameObject& parent = scene().createObject("parent");
  GameObject& child = scene().createObject("child", &parent);
  child.addComponent<Recorder>(journal, "c");
  // Only the parent is switched off; the child's own switch stays on, so the missing callbacks
  // come from the inherited state.
  parent.setActive(false);
  env.runFrame();
  EXPECT_EQ(journal, std::vector<std::string>{"c.create"});
  parent.setActive(true);
  env.runFrame();
  // The start hook was put off rather than lost: it runs once, ahead of the first fixed step and
  // update after activation.
  EXPECT_EQ(journal, (std::vector<std::string>{"c.create", "c.start", "c.fixed", "c.update"}));
}

// The state is kept between queries, so each step asks first and then changes the hierarchy.
TEST_F(SceneRuntimeTest, ActiveInHierarchyFollowsSwitchesAndReparentingAtAnyDepth) {
  GameObject& root = scene().createObject("root");
  GameObject& middle = scene().createObject("middle", &root);
  GameObject& leaf = scene().createObject("leaf", &middle);
  GameObject& elsewhere = scene().createObject("elsewhere");
  EXPECT_TRUE(leaf.activeInHierarchy());
  root.setActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_FALSE(middle.activeInHierarchy());
  root.setActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy());
  elsewhere.setActive(false);
  EXPECT_FALSE(elsewhere.activeInHierarchy());
  // Reparenting has to refresh the kept state of the whole moved subtree: leaf is queried here,
  // although only middle changed parent.
  middle.transform().setParent(&elsewhere.transform());
  EXPECT_FALSE(leaf.activeInHierarchy()) << "moved under an inactive object";
  EXPECT_TRUE(root.activeInHierarchy());
  middle.transform().setParent(nullptr);
  EXPECT_TRUE(leaf.activeInHierarchy()) << "a root again";
  // With leaf switched off itself, turning middle off and on again must not bring leaf back.
  leaf.setActive(false);
  middle.setActive(false);
  middle.setActive(true);
  EXPECT_FALSE(leaf.activeInHierarchy()) << "its own switch still holds";
  EXPECT_TRUE(middle.activeInHierarchy());
}

TEST_F(SceneRuntimeTest, DestructionIsDeferredToEndOfFrameAndTakesChildren) {
  GameObject& parent = scene().createObject("parent");
  parent.addComponent<Recorder>(journal, "p");
  scene().createObject("child", &parent).addComponent<Recorder>(journal, "c");
  env.runFrame();
  journal.clear();

  scene().destroy(parent);
  EXPECT_NE(scene().find("child"), nullptr) << "still there until the frame ends";
  env.runFrame();
  EXPECT_EQ(scene().find("parent"), nullptr);
  EXPECT_EQ(scene().find("child"), nullptr);
  // No fixed or update entry appears, so objects marked for destruction get no more of those hooks
  // in their last frame. The parent's destroy hook comes before the child's.
  EXPECT_EQ(journal, (std::vector<std::string>{"p.destroy", "c.destroy"}));
}

// The parent survives here, so its child list must drop the entry or it would go on referring to a
// destroyed object.
TEST_F(SceneRuntimeTest, DestroyingAChildDetachesItFromItsParent) {
  GameObject& parent = scene().createObject("parent");
  GameObject& child = scene().createObject("child", &parent);
  scene().destroy(child);
  env.runFrame();
  EXPECT_TRUE(parent.transform().children().empty());
}

TEST_F(SceneRuntimeTest, ReparentingKeepsWorldPosition) {
  GameObject& a = scene().createObject("a");
  a.transform().setPosition({10.0f, 5.0f, 0.0f});
  a.transform().setLocalScale({2.0f, 2.0f});
  GameObject& b = scene().createObject("b");
  b.transform().setPosition({4.0f, 9.0f, 1.0f});

  // Setting a parent recomputes the local position so that the world position stays put. For x
  // that is (4 - 10) / 2 = -3 and for y (9 - 5) / 2 = 2; z is not scaled and stays 1.
  b.transform().setParent(&a.transform());
  EXPECT_EQ(b.transform().position(), (Vec3{4.0f, 9.0f, 1.0f}));
  EXPECT_EQ(b.transform().localPosition(), (Vec3{-3.0f, 2.0f, 1.0f}));

  // With the parent at the origin, the child's world position is its local one times the scale: -3
  // * 2 = -6 and 2 * 2 = 4.
  a.transform().setPosition({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(b.transform().position(), (Vec3{-6.0f, 4.0f, 1.0f})) << "children move with their parent";

  b.transform().setParent(nullptr);
  EXPECT_EQ(b.transform().position(), (Vec3{-6.0f, 4.0f, 1.0f}));
}

// Turning by 180 degrees about y takes the right vector from (1, 0, 0) to (-1, 0, 0), within float
// rounding.
TEST_F(SceneRuntimeTest, HalfTurnAboutVerticalAxisMirrorsRight) {
  GameObject& o = scene().createObject("o");
  EXPECT_NEAR(o.transform().right().x, 1.0f, 1e-6f);
  o.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  EXPECT_NEAR(o.transform().right().x, -1.0f, 1e-6f);
  EXPECT_NEAR(o.transform().right().y, 0.0f, 1e-6f);
}

TEST_F(SceneRuntimeTest, InstantiateBuildsFromModelAtPositionAndRotation) {
  ObjectModel model{"enemy", [](GameObject& o) { o.setTag("Enemy"); }};
  GameObject& wrapper = scene().createObject("wrapper");
  wrapper.transform().setPosition({1.0f, 1.0f, 0.0f});
  GameObject& e = scene().instantiate(model, {3.0f, 4.0f, 0.0f}, {0.0f, 180.0f, 0.0f}, &wrapper);
  EXPECT_EQ(e.name(), "enemy");
  EXPECT_EQ(e.tag(), "Enemy");
  // The position given to instantiate is in world space. Read as local to the wrapper at (1, 1,
  // 0), it would have come out as (4, 5, 0).
  EXPECT_EQ(e.transform().position(), (Vec3{3.0f, 4.0f, 0.0f}));
  EXPECT_LT(e.transform().right().x, 0.0f);
}

TEST_F(SceneRuntimeTest, ComponentLookupOnObjectAndChildren) {
  GameObject& root = scene().createObject("root");
  GameObject& child = scene().createObject("child", &root);
  GameObject& grandchild = scene().createObject("grandchild", &child);
  Recorder& deep = grandchild.addComponent<Recorder>(journal, "deep");
  EXPECT_EQ(root.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(root.getComponentInChildren<Recorder>(), &deep);
  // Switching off the object in between hides the grandchild from the default search, which skips
  // inactive branches; passing true includes them.
  child.setActive(false);
  EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root.getComponentInChildren<Recorder>(true), &deep);
}

}  // namespace
}  // namespace zr

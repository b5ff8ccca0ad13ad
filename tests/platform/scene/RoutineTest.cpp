/*
 * Checks when a component's coroutines are resumed, stopped and released. The component writes a
 * line with the frame number at its updates and at most routine steps into one journal, so the
 * order of lines shows the order of work within a frame. Tests start a routine, run frames through
 * TestServices, then compare the journal or the number of active routines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AllocationCounter.h"
#include "platform/scene/Scene.h"
#include "support/TestServices.h"

namespace zr {
namespace {

// A component whose routines write the frame number at each resumption.
class Stepper : public Component {
 public:
  explicit Stepper(std::vector<std::string>& journal) : journal(journal) {}

  // Writes "done" one frame after the last "frame" line: a count of 2 started in frame 1 gives
  // frame@1, frame@2, done@3.
  Routine frames(int count) {
    for (int i = 0; i < count; ++i) {
      note("frame");
      co_await nextFrame();
    }
    note("done");
  }
  Routine endOfFrames() {
    note("before");
    co_await endOfFrame();
    note("end");
    co_await endOfFrame();
    note("end");
  }
  Routine waitSeconds(float s) {
    co_await seconds(s);
    note("woke");
  }
  Routine forever() {
    for (;;) {
      co_await nextFrame();
      note("tick");
    }
  }
  // Writes nothing, so it exercises only the starting, waiting and finishing of a routine.
  Routine pause(int frames) {
    for (int i = 0; i < frames; ++i) co_await nextFrame();
  }
  Routine stopsItself() {
    note("a");
    co_await nextFrame();
    // Stopping does not cut the running code short: the routine goes on to its next co_await and
    // is not resumed from there.
    stopAllRoutines();
    co_await nextFrame();
    note("never");
  }

  void note(const std::string& what) { journal.push_back(what + "@" + std::to_string(services().time.frameCount)); }

 protected:
  void onUpdate() override { journal.push_back("update@" + std::to_string(services().time.frameCount)); }

 private:
  std::vector<std::string>& journal;
};

class RoutineTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the scene, whose teardown still records
  TestServices env;
  // Creates the component on the first call and returns the same one later, so a bare call is
  // enough to put it in the scene before a frame runs.
  Stepper& stepper() {
    if (!component) component = &env.scene().createObject("stepper").addComponent<Stepper>(journal);
    return *component;
  }
  // Not owned. It dangles once the object is destroyed or its screen unloaded, so stepper() must
  // not be called after that.
  Stepper* component = nullptr;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrameAfterUpdates) {
  env.runFrame();  // frame 1: the component starts
  journal.clear();
  // Started between frames, while the frame count is still 1, so the first line is written before
  // startRoutine returns.
  stepper().startRoutine(stepper().frames(2));
  EXPECT_EQ(journal, std::vector<std::string>{"frame@1"});
  env.runFrame();
  env.runFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"frame@1", "update@2", "frame@2", "update@3", "done@3"}));
  EXPECT_EQ(env.scene().routines().activeCount(), 0);
}

// Finished routines leave their frames for the next ones: routines started in play, of kinds that
// ran before, allocate nothing.
TEST_F(RoutineTest, RoutinesStartedInPlayAllocateNothing) {
  env.runFrame();
  // The measured loop has two pauses alive at once, so two are started here to leave two coroutine
  // frames for reuse. waitSeconds is another kind of routine and gets its own warm-up.
  for (int warmUp = 0; warmUp < 2; ++warmUp) stepper().startRoutine(stepper().pause(1));
  stepper().startRoutine(stepper().waitSeconds(0.0f));
  env.runFrame();
  env.runFrame();
  journal.clear();
  // Keeps the journal from growing while allocations are counted. Its lines, such as "update@24",
  // are short enough for common standard libraries to store inside the string itself.
  journal.reserve(100);
  const std::size_t before = allocationCount();
  for (int frame = 0; frame < 20; ++frame) {
    stepper().startRoutine(stepper().pause(1));
    stepper().startRoutine(stepper().pause(1));
    env.runFrame();
  }
  stepper().startRoutine(stepper().waitSeconds(0.0f));
  env.runFrame();
  EXPECT_EQ(allocationCount() - before, 0u);
  EXPECT_EQ(env.scene().routines().activeCount(), 0);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterUpdateOfTheSameFrame) {
  stepper();
  env.runFrame();
  journal.clear();
  // Starts the routine from within an update, which shows that the end of that same frame is still
  // to come.
  struct Starter : Component {
    Stepper* target = nullptr;
    void onUpdate() override { target->startRoutine(target->endOfFrames()); }
  };
  auto& starter = env.scene().createObject("starter").addComponent<Starter>();
  starter.target = &stepper();
  env.runFrame();
  // Stops a second routine from starting in frame 3. The remaining one waits again at the end of
  // frame 2 and must resume at the end of frame 3, not at once.
  starter.setEnabled(false);
  env.runFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"update@2", "before@2", "end@2", "update@3", "end@3"}));
}

TEST_F(RoutineTest, SecondsWaitOnTheGameClock) {
  stepper();
  env.runFrame();
  journal.clear();
  stepper().startRoutine(stepper().waitSeconds(0.49f));  // frame 1 started at t = 0
  // Frame 30 starts at 29 / 60 = 0.483 s, just too early. Running on to frame 41 also shows that
  // the routine wakes only once.
  for (int i = 0; i < 40; ++i) env.runFrame();
  std::vector<std::string> woke;
  for (const auto& line : journal)
    if (line.rfind("woke", 0) == 0) woke.push_back(line);
  // Frame n starts at (n - 1) / 60 s; the first frame at or past 0.49 s is frame 31.
  EXPECT_EQ(woke, std::vector<std::string>{"woke@31"});
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
  stepper().startRoutine(stepper().forever());
  env.runFrame();
  env.runFrame();
  ASSERT_EQ(env.scene().routines().activeCount(), 1);
  env.scene().destroy(stepper().gameObject());
  env.runFrame();  // the routine is suspended while its owner goes
  EXPECT_EQ(env.scene().routines().activeCount(), 0);
  // From here neither a tick nor an update may be added, so the journal must keep its length.
  const auto ticks = journal.size();
  env.runFrame();
  EXPECT_EQ(journal.size(), ticks);
}

TEST_F(RoutineTest, StoppingFromInsideTheRoutineIsSafe) {
  stepper().startRoutine(stepper().stopsItself());
  // Enough frames for the routine to stop itself and for a wrong resumption to write its "never"
  // line.
  for (int i = 0; i < 4; ++i) env.runFrame();
  for (const auto& line : journal) EXPECT_EQ(line.find("never"), std::string::npos);
  EXPECT_EQ(env.scene().routines().activeCount(), 0);
}

TEST_F(RoutineTest, UnloadingTheScreenDestroysSuspendedRoutines) {
  stepper().startRoutine(stepper().forever());
  env.runFrame();
  // The routine is suspended in its wait for the next frame when its screen goes, and it would
  // never finish by itself.
  env.loadEmptyScreen();
  env.runFrame();
  EXPECT_EQ(env.screens.current()->routines().activeCount(), 0);
}

}  // namespace
}  // namespace zr

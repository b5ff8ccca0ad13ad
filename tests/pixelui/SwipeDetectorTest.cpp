/*
 * Feeds touch events frame by frame to a SwipeDetector and records the swipes it raises, then
 * tests SwipeEvent on its own. The detector reports through the static SwipeDetector::OnSwipe, so
 * the fixture subscribes before a test and unsubscribes after it. A swipe needs more than the
 * minimum distance along one axis, by default 20 pixels, and its direction follows the longer
 * axis. In SwipeData, StartPosition is the newer point and EndPosition the older one, which is
 * easy to read the wrong way round.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "pixelui/SceneHarness.h"
#include "pixelui/SwipeDetector.h"

namespace zr {
namespace {

InputEvent touch(InputEvent::Type type, Vec2 position) {
  InputEvent e;
  e.type = type;
  e.fingerId = 0;
  e.position = position;
  return e;
}

class SwipeDetectorTest : public testing::Test {
 protected:
  void SetUp() override {
    detector = &harness.scene().createObject("swipes").addComponent<SwipeDetector>();
    // The handler captures this fixture while the event outlives it. Without the unsubscribe in
    // TearDown, a later test's swipe would write into a destroyed vector.
    subscription = SwipeDetector::OnSwipe.subscribe([this](SwipeData data) { received.push_back(data); });
  }
  void TearDown() override { SwipeDetector::OnSwipe.unsubscribe(subscription); }

  void send(InputEvent::Type type, Vec2 position) {
    // One event per frame lets the detector handle down, move and up separately; several events in
    // one frame are tested with harness.frame directly.
    const InputEvent e = touch(type, position);
    harness.frame({&e, 1});
  }
  void drag(float step) {
    send(InputEvent::Type::TouchDown, {0.0f, 500.0f});
    // Steps that are whole numbers add up exactly in float, so the positions can be compared with
    // ==.
    for (float x = step; x <= 100.0f; x += step) send(InputEvent::Type::TouchMove, {x, 500.0f});
    send(InputEvent::Type::TouchUp, {100.0f, 500.0f});
  }

  test::SceneHarness harness;
  SwipeDetector* detector = nullptr;
  SwipeEvent::SubscriptionId subscription = 0;
  std::vector<SwipeData> received;
};

struct ReleaseCase {
  Vec2 end;
  bool sends;
  SwipeDirection direction;
};

TEST_F(SwipeDetectorTest, TouchReleasedWithoutMovesIsJudgedByDistanceAndAxis) {
  // The touch always goes down at (100, 100). For {75, 110} the distances are 25 and 10, so the
  // horizontal axis wins and the sign gives Left. Where sends is false, the direction is only a
  // filler that is not checked.
  const ReleaseCase cases[] = {
      {{115.0f, 100.0f}, false, SwipeDirection::Right},  // 15 px
      {{120.0f, 100.0f}, false, SwipeDirection::Right},  // exactly the minimum is not enough
      {{121.0f, 100.0f}, true, SwipeDirection::Right},
      {{130.0f, 70.0f}, true, SwipeDirection::Right},  // equal distances count as horizontal
      {{100.0f, 50.0f}, true, SwipeDirection::Down},
      {{100.0f, 125.0f}, true, SwipeDirection::Up},
      {{75.0f, 110.0f}, true, SwipeDirection::Left},
  };
  for (const ReleaseCase& c : cases) {
    // The cases share one detector and one list, so earlier swipes have to be removed before
    // counting.
    received.clear();
    send(InputEvent::Type::TouchDown, {100.0f, 100.0f});
    send(InputEvent::Type::TouchUp, c.end);
    ASSERT_EQ(received.size(), c.sends ? 1u : 0u) << "end " << c.end.x << ", " << c.end.y;
    if (!c.sends) continue;
    EXPECT_EQ(received[0].Direction, c.direction);
    EXPECT_EQ(received[0].StartPosition, c.end);
    EXPECT_EQ(received[0].EndPosition, (Vec2{100.0f, 100.0f}));
  }
}

TEST_F(SwipeDetectorTest, LongDragSwipesEachTimeTheMinimumIsPassedAgain) {
  drag(10.0f);
  ASSERT_EQ(received.size(), 3u);
  // With a step of 10, the distances 10 and 20 do not exceed the minimum and 30 does. Measuring
  // then restarts at 30, which gives the next swipes at 60 and 90.
  const float expectedAt[] = {30.0f, 60.0f, 90.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(received[i].Direction, SwipeDirection::Right);
    EXPECT_EQ(received[i].StartPosition.x, expectedAt[i]);
    EXPECT_EQ(received[i].EndPosition.x, expectedAt[i] - 30.0f) << "measured from the previous swipe point";
  }
  // The release at x = 100 is only 10 pixels past the last swipe, so it sends nothing and the
  // reference point stays at 90.
  EXPECT_EQ(detector->fingerUpPosition, (Vec2{90.0f, 500.0f}));
}

TEST_F(SwipeDetectorTest, ReleaseOnlyModeSendsOneSwipeForTheWholeDrag) {
  // The moves send nothing in this mode, and the reference point stays at the touch-down position,
  // so the release measures the full 100 pixels.
  detector->detectSwipeOnlyAfterRelease = true;
  drag(10.0f);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], (SwipeData{{100.0f, 500.0f}, {0.0f, 500.0f}, SwipeDirection::Right}));
}

TEST_F(SwipeDetectorTest, HeldAndCancelledTouchesAreIgnored) {
  send(InputEvent::Type::TouchDown, {100.0f, 100.0f});
  harness.frames(3);  // held still
  // The cancel lies 300 pixels away, far over the minimum, so silence here comes from the event
  // type and not from the distance.
  send(InputEvent::Type::TouchCancel, {400.0f, 100.0f});
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(detector->fingerDownPosition, (Vec2{100.0f, 100.0f}));
}

// A tap whose touch goes down and up within one frame is measured from where it went down, not
// from the previous gesture's point.
TEST_F(SwipeDetectorTest, ATouchThatBeginsAndEndsInOneFrameIsMeasuredFromItsOwnStart) {
  const auto tap = [&](Vec2 down, Vec2 up) {
    const InputEvent events[] = {touch(InputEvent::Type::TouchDown, down), touch(InputEvent::Type::TouchUp, up)};
    harness.frame(events);
  };
  tap({100.0f, 300.0f}, {100.0f, 300.0f});
  // The second tap is 300 pixels from the first. Measured from the old point, it would count as a
  // swipe to the right.
  tap({400.0f, 300.0f}, {400.0f, 300.0f});
  EXPECT_TRUE(received.empty()) << "two quick taps are no swipe";

  tap({100.0f, 300.0f}, {60.0f, 300.0f});
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], (SwipeData{{60.0f, 300.0f}, {100.0f, 300.0f}, SwipeDirection::Left}));
}

TEST_F(SwipeDetectorTest, MinimumDistanceIsConfigurable) {
  detector->minDistanceForSwipe = 50.0f;
  send(InputEvent::Type::TouchDown, {100.0f, 100.0f});
  // 40 pixels exceed the default minimum but not the 50 set here.
  send(InputEvent::Type::TouchUp, {140.0f, 100.0f});
  EXPECT_TRUE(received.empty());
}

TEST(SwipeEvent, StartsWithOneEmptyHandlerThatStaysAfterEveryUnsubscribe) {
  SwipeEvent event;
  EXPECT_EQ(event.handlerCount(), 1);
  event.raise({});  // only the default handler runs
  const auto id = event.subscribe([](SwipeData) {});
  EXPECT_EQ(event.handlerCount(), 2);
  event.unsubscribe(id);
  // Repeating an id that is already gone changes nothing, and neither does id 0, so neither call
  // can remove the default handler.
  event.unsubscribe(id);
  event.unsubscribe(0);
  EXPECT_EQ(event.handlerCount(), 1);
}

TEST(SwipeEvent, CallsSubscribersInSubscriptionOrder) {
  SwipeEvent event;
  std::vector<int> calls;
  const auto first = event.subscribe([&](SwipeData) { calls.push_back(1); });
  const auto second = event.subscribe([&](SwipeData) { calls.push_back(2); });
  event.subscribe([&](SwipeData) { calls.push_back(3); });
  // Removing the middle handler shows that the others keep their order and that their ids stay
  // valid.
  event.unsubscribe(second);
  event.raise({});
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  event.unsubscribe(first);
}

TEST(SwipeEvent, ConcurrentSubscribersLoseNoChange) {
  SwipeEvent event;
  constexpr int threads = 8;
  constexpr int perThread = 200;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&event] {
      // The ids are local to the worker, so the event is the only state the threads share.
      std::vector<SwipeEvent::SubscriptionId> ids;
      for (int i = 0; i < perThread; ++i) ids.push_back(event.subscribe([](SwipeData) {}));
      for (std::size_t i = 0; i < ids.size(); i += 2) event.unsubscribe(ids[i]);
    });
  for (auto& w : workers) w.join();
  // A thread adds 200 handlers and removes those at even indices, 100 of them. Eight threads leave
  // 800, plus the default handler: 801.
  EXPECT_EQ(event.handlerCount(), 1 + threads * perThread / 2);
}

}  // namespace
}  // namespace zr

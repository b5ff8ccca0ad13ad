/*
 * Checks which button a touch clicks when elements overlap, change state or disappear between
 * press and release. The fixture's two buttons append their names to a shared list, so each test
 * feeds touches through UiHarness and compares that list, which shows both who was clicked and in
 * what order. Most taps land at x 175, inside the overlap, where the outcome depends on whether
 * the front element takes part in hit testing.
 */
#include <gtest/gtest.h>

#include "UiHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zr::test {
namespace {

// Two buttons overlapping in x 150..200: "back" first in the hierarchy, "front" drawn over it.
class ButtonHits : public ::testing::Test {
 protected:
  // The listener keeps a reference to log but its own copy of name, so log must still exist
  // whenever the button is clicked.
  Button& makeButton(const std::string& name, Vec2 at, std::vector<std::string>& log, GameObject* parent = nullptr) {
    GameObject& object = ui.element(name, at, {100, 100}, parent);
    object.addComponent<Image>();
    auto& button = object.addComponent<Button>();
    button.addListener([&log, name] { log.push_back(name); });
    return button;
  }

  // Declaration order matters: the buttons' initialisers use ui and clicks, and creating back
  // before front is what puts front on top.
  UiHarness ui;
  std::vector<std::string> clicks;
  Button& back = makeButton("back", {100, 100}, clicks);
  Button& front = makeButton("front", {150, 100}, clicks);
};

TEST_F(ButtonHits, TheTopmostElementUnderThePointerTakesTheClick) {
  ui.tap({120, 150});  // back only
  ui.tap({175, 150});  // overlap: front is drawn later
  ui.tap({225, 150});  // front only
  ui.tap({300, 150});  // nothing
  EXPECT_EQ(clicks, (std::vector<std::string>{"back", "front", "front"}));
}

// Each step undoes the previous change before making its own, so each of the three conditions
// alone must let the tap reach back.
TEST_F(ButtonHits, InactiveDisabledOrNonRaycastElementsLetTheClickThrough) {
  front.gameObject().setActive(false);
  ui.tap({175, 150});
  front.gameObject().setActive(true);
  front.gameObject().getComponent<Image>()->setEnabled(false);
  ui.tap({175, 150});
  front.gameObject().getComponent<Image>()->setEnabled(true);
  front.gameObject().getComponent<Image>()->setRaycastTarget(false);
  ui.tap({175, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"back", "back", "back"}));
}

// Only the Button is switched off here; its Image stays a raycast target and keeps blocking back,
// unlike in the test above.
TEST_F(ButtonHits, ANonInteractableButtonOnTopSwallowsTheClick) {
  front.setInteractable(false);
  ui.tap({175, 150});
  front.setEnabled(false);
  ui.tap({175, 150});
  EXPECT_TRUE(clicks.empty());
  front.setInteractable(true);
  front.setEnabled(true);
  ui.tap({175, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"front"}));
}

TEST_F(ButtonHits, ALabelOverAButtonPassesTheClickToIt) {
  // The position is relative to back, so the label covers x 110..190 and y 110..130, and the tap
  // at (115, 115) lands on it.
  GameObject& label = ui.element("label", {10, 10}, {80, 20}, &back.gameObject());
  label.addComponent<Text>().setText("OK");
  ui.tap({115, 115});
  EXPECT_EQ(clicks, (std::vector<std::string>{"back"}));
}

TEST_F(ButtonHits, AClickNeedsTheTouchToBeginAndEndOverTheSameButton) {
  ui.press({120, 150});
  ui.moveTo({225, 150});
  ui.release({225, 150});  // began over back, ended over front
  ui.press({300, 150});
  ui.release({120, 150});  // began over nothing
  EXPECT_TRUE(clicks.empty());

  ui.press({120, 150});
  ui.frames(5);  // held for a while
  // Moving within the same button does not cancel the click.
  ui.moveTo({130, 160});
  ui.release({130, 160});
  EXPECT_EQ(clicks, (std::vector<std::string>{"back"}));
}

TEST_F(ButtonHits, ATapWithinOneFrameClicksAndEachFingerCountsOnItsOwn) {
  // Both events arrive in one frame, so the press must be registered before the release is
  // handled.
  ui.frame({UiHarness::touch(InputEvent::Type::TouchDown, {120, 150}),
            UiHarness::touch(InputEvent::Type::TouchUp, {120, 150})});
  EXPECT_EQ(clicks, (std::vector<std::string>{"back"}));

  ui.frame({UiHarness::touch(InputEvent::Type::TouchDown, {120, 150}, 0),
            UiHarness::touch(InputEvent::Type::TouchDown, {225, 150}, 1)});
  // The fingers lift in the opposite order to their presses, and the clicks follow the releases:
  // front, then back.
  ui.release({225, 150}, 1);
  ui.release({120, 150}, 0);
  EXPECT_EQ(clicks, (std::vector<std::string>{"back", "front", "back"}));
}

TEST_F(ButtonHits, ListenersRunInOrderAndCanAllBeRemoved) {
  std::vector<std::string> order;
  back.removeAllListeners();
  back.addListener([&] { order.push_back("first"); });
  back.addListener([&] {
    order.push_back("second");
    back.removeAllListeners();  // safe during the call
  });
  ui.tap({120, 150});
  // The second tap finds no listeners, so order still holds one entry from each.
  ui.tap({120, 150});
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(back.listenerCount(), 0);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonHits, AButtonDestroyedWhilePressedIsForgotten) {
  ui.press({175, 150});
  ui.scene().destroy(front.gameObject());
  ui.frame();
  ui.release({175, 150});  // front is gone; back is now on top, but it was not pressed
  // The one expected click comes from this tap, which also shows that the abandoned press does not
  // block later ones.
  ui.tap({175, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"back"}));
}

TEST(CanvasRegistration, LeavesTheSceneRegistryWhenDestroyed) {
  UiHarness ui;
  ASSERT_EQ(ui.scene().registry<UiLayer>().items().size(), 1u);
  ui.scene().destroy(ui.canvas().gameObject());
  // The registry is checked only after a frame has run since the destroy call.
  ui.frame();
  EXPECT_TRUE(ui.scene().registry<UiLayer>().items().empty());
}

}  // namespace
}  // namespace zr::test

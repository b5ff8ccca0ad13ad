/*
 * Steps a panel animator frame by frame and checks place, opacity, drawing and hit testing on the
 * way. Setting "isDisplayed" picks the target state and the following frames move the panel
 * towards it; other parameter names reach only their own listeners and sprite swaps. A full
 * transition lasts 60 frames, so the frame counts below are also times. The transition kind and
 * slide offset are set before the first frame, which puts the panel in its starting state.
 */
#include <gtest/gtest.h>

#include "UiHarness.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelAnimator.h"
#include "platform/ui/RectTransform.h"

namespace zr::test {
namespace {

// A panel resting at (40, 300); hidden it is one screen height (960) lower.
class PanelAnimation : public ::testing::Test {
 protected:
  PanelAnimation() {
    GameObject& object = ui.element("panel", {40, 300}, {200, 100});
    image = &object.addComponent<Image>();
    animator = &object.addComponent<PanelAnimator>();
    rect = object.getComponent<RectTransform>();
  }

  // The slide moves the anchored position itself: 300 is at rest, -660 fully hidden.
  float y() const { return rect->anchoredPosition().y; }
  /// Frames of 1/60 s.
  void run(int frames) { ui.frames(frames); }

  UiHarness ui;
  Image* image = nullptr;
  PanelAnimator* animator = nullptr;
  RectTransform* rect = nullptr;
};

TEST_F(PanelAnimation, StartsHiddenAndSlidesInOverOneSecond) {
  run(1);
  EXPECT_FLOAT_EQ(y(), 300.0f - 960.0f);
  EXPECT_FALSE(animator->getBool("isDisplayed"));

  animator->setBool("isDisplayed", true);
  EXPECT_TRUE(animator->getBool("isDisplayed"));
  run(30);
  EXPECT_NEAR(y(), 300.0f - 480.0f, 1.0f);  // halfway in time is halfway in place (eased symmetrically)
  EXPECT_TRUE(animator->isAnimating());
  // Frame 59 is still just short of the goal; frame 60 lands on it exactly and ends the animation.
  run(29);
  EXPECT_GT(y(), 299.0f);
  EXPECT_LT(y(), 300.0f);
  run(1);
  EXPECT_FLOAT_EQ(y(), 300.0f);
  EXPECT_FALSE(animator->isAnimating());
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 40.0f);
}

TEST_F(PanelAnimation, HidingSlidesOutAndCanTurnBackHalfway) {
  animator->setBool("isDisplayed", true);
  // One frame more than a full slide, so hiding starts from rest.
  run(61);
  animator->setBool("isDisplayed", false);
  run(30);
  EXPECT_NEAR(y(), 300.0f - 480.0f, 1.0f);
  animator->setBool("isDisplayed", true);  // turns back from where it is
  // Half a slide is left, so 30 frames are enough; a restart from the hidden place would need 60.
  run(30);
  EXPECT_FLOAT_EQ(y(), 300.0f);
  animator->setBool("isDisplayed", false);
  run(60);
  EXPECT_FLOAT_EQ(y(), 300.0f - 960.0f);
}

TEST_F(PanelAnimation, FadingChangesOpacityInsteadOfPlace) {
  animator->setTransition(PanelTransition::Fade);
  run(1);
  EXPECT_FLOAT_EQ(rect->alpha(), 0.0f);
  animator->setBool("isDisplayed", true);
  run(30);
  EXPECT_NEAR(rect->alpha(), 0.5f, 0.02f);
  run(30);
  EXPECT_FLOAT_EQ(rect->alpha(), 1.0f);
  // The fade leaves the panel at its resting place throughout.
  EXPECT_FLOAT_EQ(y(), 300.0f);
}

TEST_F(PanelAnimation, AHiddenFadedPanelIsNeitherDrawnNorHit) {
  animator->setTransition(PanelTransition::Fade);
  run(1);
  EXPECT_TRUE(ui.backend.calls.empty());
  // The point is inside the resting panel, and a fade does not move it, so opacity alone keeps it
  // from being hit.
  EXPECT_EQ(ui.canvas().raycast({100, 350}), nullptr);
  animator->setBool("isDisplayed", true);
  run(60);
  EXPECT_EQ(ui.canvas().raycast({100, 350}), rect);
}

TEST_F(PanelAnimation, OtherParametersSwitchLooks) {
  // Two sprites of equal size, told apart by identity.
  auto plain = Sprite::create(std::make_shared<Texture>(2, 2));
  auto shiny = Sprite::create(std::make_shared<Texture>(2, 2));
  image->setSprite(plain);
  std::vector<bool> seen;
  animator->addBoolListener("isNewBest", [&](bool v) { seen.push_back(v); });
  animator->addSpriteSwap("isNewBest", *image, plain, shiny);

  EXPECT_FALSE(animator->getBool("isNewBest"));
  animator->setBool("isNewBest", true);
  EXPECT_EQ(image->sprite(), shiny);
  EXPECT_TRUE(animator->getBool("isNewBest"));
  // A parameter nobody listens to is still stored, and must add nothing to the list of "isNewBest"
  // values.
  animator->setBool("somethingElse", true);
  animator->setBool("isNewBest", false);
  EXPECT_EQ(image->sprite(), plain);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(animator->getBool("somethingElse"));
  run(1);
  EXPECT_FLOAT_EQ(y(), 300.0f - 960.0f);  // looks leave the show/hide state alone
}

TEST_F(PanelAnimation, DisplayedBeforeTheFirstFrameStillAnimatesIn) {
  animator->setSlideOffset({-300.0f, 0.0f});
  animator->setBool("isDisplayed", true);
  // The panel must start from its hidden place, 40 - 300 = -260, although it was displayed before
  // any frame ran; a jump straight to 40 would fail here.
  run(1);
  EXPECT_LT(rect->anchoredPosition().x, 40.0f);
  run(60);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 40.0f);
}

}  // namespace
}  // namespace zr::test

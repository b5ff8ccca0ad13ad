// The pressed and hover looks of the game's buttons, on a bare canvas driven by pointer events.
#include <gtest/gtest.h>

#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelGenerator.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestServices.h"
#include "ui/ButtonLook.h"
#include "ui/UiKit.h"

namespace zr {
namespace {

class ButtonLookTest : public testing::Test {
 protected:
  TestServices env{1.0 / 60.0, 1, ZR_TEST_BUILD_CONTENT_DIR};
  Scene& scene = env.scene();
  GameObject& canvas = UiKit::canvas(scene, "Canvas");
  Button& button =
      UiKit::button(scene, canvas, "Button", "GO", ColorUtil::onButton, {{0.5f, 0.5f}, {}, {200.0f, 80.0f}});
  ButtonLook& look = *button.gameObject().getComponent<ButtonLook>();
  Image& face = *button.gameObject().getComponent<Image>();
  PixelPanelGenerator& panel = *button.gameObject().getComponent<PixelPanelGenerator>();
  // The middle of the 540 × 960 screen, where the button sits.
  const Vec2 over{270.0f, 480.0f};
  const Vec2 away{270.0f, 100.0f};
  int clicks = 0;

  void SetUp() override {
    button.addListener([this] { ++clicks; });
    env.runFrames(3);  // started, and the panel drawn
  }
  void send(InputEvent::Type type, Vec2 at) {
    env.events.push({type, Key::Space, 0, at, {}});
    env.runFrame();
  }
  float y() const { return button.rectTransform().anchoredPosition().y; }
};

TEST_F(ButtonLookTest, AHeldTouchLowersAndDarkensTheFaceUntilItIsLifted) {
  const float restY = y();
  const Color rest = face.color();
  send(InputEvent::Type::TouchDown, over);
  EXPECT_TRUE(look.pressed());
  EXPECT_FLOAT_EQ(y(), restY - 1.0f) << "one pixel down";
  EXPECT_LT(face.color().r, rest.r);
  EXPECT_LT(face.color().g, rest.g);
  EXPECT_EQ(clicks, 0);
  env.runFrames(3);
  EXPECT_FLOAT_EQ(y(), restY - 1.0f) << "moved once, not once a frame";
  send(InputEvent::Type::TouchUp, over);
  env.runFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(look.pressed());
  EXPECT_FLOAT_EQ(y(), restY);
  EXPECT_EQ(face.color(), rest);
}

TEST_F(ButtonLookTest, AButtonThatTakesNoClicksIsNotPressed) {
  button.setInteractable(false);
  const float restY = y();
  send(InputEvent::Type::TouchDown, over);
  EXPECT_FALSE(look.pressed());
  EXPECT_FLOAT_EQ(y(), restY);
}

// The mouse resting over a panel button draws it lighter; leaving gives back the colours it had,
// and colours given meanwhile (a chapter's, on a recoloured button) are kept.
TEST_F(ButtonLookTest, TheRestingMouseLightensAPanelButtonAndLeavingGivesItsColoursBack) {
  const PixelPanelOptions own = panel.colours();
  send(InputEvent::Type::Hover, over);
  EXPECT_TRUE(look.hovered());
  env.runFrames(3);
  const Texture& lit = *face.sprite()->texture;
  const Color32 litFill = lit.pixel(lit.width() / 2, lit.height() / 2);
  EXPECT_GT(litFill.g, Color32::from(own.primaryColor).g) << "lighter";
  send(InputEvent::Type::Hover, away);
  EXPECT_FALSE(look.hovered());
  EXPECT_EQ(panel.colours(), own);

  send(InputEvent::Type::Hover, over);
  panel.updateColorsAsync(ColorUtil::canBuyChapter, panel.borderRatio);
  send(InputEvent::Type::Hover, away);
  EXPECT_EQ(panel.colours(), ColorUtil::canBuyChapter) << "the new colours stay";
}

}  // namespace
}  // namespace zr

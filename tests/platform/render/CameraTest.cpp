/*
 * Checks how an orthographic camera maps world units to screen pixels, and that it enters and
 * leaves its scene's registry. The screen size is passed into each call, so one camera can be
 * asked about several screens without a window. The parameterised cases cover the visible area per
 * aspect ratio; the plain tests cover the inverse mapping, registration and a screen of zero size.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderFixtures.h"

namespace zr {
namespace {

struct AspectCase {
  const char* name;
  Vec2 screen;
  float visibleWidth;
  float visibleHeight;
};

// Member order matters: the scene is made from the services and the camera lives in the scene.
// Destruction runs in reverse, so the scene goes before the services it uses.
class CameraAspectTest : public ::testing::TestWithParam<AspectCase> {
 protected:
  test::RenderServices services;
  std::unique_ptr<Scene> scene = services.makeScene();
  Camera& camera = scene->createObject("Camera").addComponent<Camera>();
};

TEST_P(CameraAspectTest, KeepsThePlayFieldWidthOnPortraitScreens) {
  const AspectCase& c = GetParam();
  camera.transform().setPosition({2.0f, 30.0f, -10.0f});
  const Rect visible = camera.visibleRect(c.screen);
  EXPECT_NEAR(visible.width, c.visibleWidth, 1.0e-4f);
  EXPECT_NEAR(visible.height, c.visibleHeight, 1.0e-4f);
  // The rectangle's x and y are its lower-left corner, so adding half the size must give the
  // camera position.
  EXPECT_NEAR(visible.x + 0.5f * visible.width, 2.0f, 1.0e-4f);
  EXPECT_NEAR(visible.y + 0.5f * visible.height, 30.0f, 1.0e-4f);
  EXPECT_NEAR(camera.orthographicSize(c.screen), 0.5f * c.visibleHeight, 1.0e-4f);

  // The visible rectangle's corners land on the screen's corners.
  const Vec2 lowerLeft = camera.worldToScreen({visible.x, visible.y}, c.screen);
  const Vec2 upperRight = camera.worldToScreen({visible.x + visible.width, visible.y + visible.height}, c.screen);
  EXPECT_NEAR(lowerLeft.x, 0.0f, 1.0e-2f);
  // Screen y grows upwards, so the bottom edge maps to 0. The tolerance is in pixels, and at 540
  // pixels for 11.25 units one world unit spans 48 of them.
  EXPECT_NEAR(lowerLeft.y, 0.0f, 1.0e-2f);
  EXPECT_NEAR(upperRight.x, c.screen.x, 1.0e-2f);
  EXPECT_NEAR(upperRight.y, c.screen.y, 1.0e-2f);
}

// The expected width is the larger of 11.25 and 20 times the aspect ratio, and the height follows
// from it. For 540 x 1170 that is 11.25 * 1170 / 540 = 24.375. The two 9:16 screens show that
// resolution alone changes nothing.
INSTANTIATE_TEST_SUITE_P(Screens, CameraAspectTest,
                         ::testing::Values(AspectCase{"portrait9x16", {540.0f, 960.0f}, 11.25f, 20.0f},
                                           AspectCase{"portrait9x16Small", {270.0f, 480.0f}, 11.25f, 20.0f},
                                           AspectCase{"portrait9x19_5", {540.0f, 1170.0f}, 11.25f, 24.375f},
                                           AspectCase{"portrait9x21", {540.0f, 1260.0f}, 11.25f, 26.25f},
                                           // Wider than 9:16: the height is kept instead.
                                           AspectCase{"square", {960.0f, 960.0f}, 20.0f, 20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, ScreenToWorldInvertsWorldToScreen) {
  test::RenderServices services;
  auto scene = services.makeScene();
  Camera& camera = scene->createObject("Camera").addComponent<Camera>();
  camera.transform().setPosition({-1.5f, 7.0f, 0.0f});
  const Vec2 screen{540.0f, 1260.0f};
  // The camera's own position must land on the screen centre, 540 / 2 and 1260 / 2. The round trip
  // below could not show this, as two wrong but matching mappings would also cancel out.
  EXPECT_NEAR(camera.worldToScreen({-1.5f, 7.0f}, screen).x, 270.0f, 1.0e-3f);
  EXPECT_NEAR(camera.worldToScreen({-1.5f, 7.0f}, screen).y, 630.0f, 1.0e-3f);
  for (const Vec2 p : {Vec2{0.0f, 0.0f}, Vec2{3.25f, -4.0f}, Vec2{-6.0f, 19.5f}}) {
    const Vec2 back = camera.screenToWorld(camera.worldToScreen(p, screen), screen);
    EXPECT_NEAR(back.x, p.x, 1.0e-4f);
    EXPECT_NEAR(back.y, p.y, 1.0e-4f);
  }
}

TEST(CameraTest, RegistersWhileAlive) {
  test::RenderServices services;
  auto scene = services.makeScene();
  GameObject& object = scene->createObject("Camera");
  Camera& camera = object.addComponent<Camera>();
  ASSERT_EQ(scene->registry<Camera>().items().size(), 1u);
  EXPECT_EQ(scene->registry<Camera>().items()[0], &camera);
  scene->destroy(object);
  // destroy only marks the object; the flush deletes it, and the registry must then drop its
  // pointer to the camera.
  scene->flushDestroyed();
  EXPECT_TRUE(scene->registry<Camera>().items().empty());
}

TEST(CameraTest, EmptyScreenGivesNoNaN) {
  test::RenderServices services;
  auto scene = services.makeScene();
  Camera& camera = scene->createObject("Camera").addComponent<Camera>();
  const Rect r = camera.visibleRect({0.0f, 0.0f});
  // Height divided by width would be 0 / 0 here. NaN compares unequal to everything, so these
  // checks would fail on it.
  EXPECT_EQ(r.width, 0.0f);
  EXPECT_EQ(r.height, 0.0f);
  EXPECT_EQ(camera.orthographicSize({0.0f, 0.0f}), 0.0f);
}

}  // namespace
}  // namespace zr

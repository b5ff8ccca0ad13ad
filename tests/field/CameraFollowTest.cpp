#include "FieldFixture.h"
#include "field/CameraFollow.h"

namespace zr {
namespace {

class CameraFollowTest : public FieldTest {
 protected:
  GameObject& target = scene().createObject("Player");
  GameObject& cameraObject = [this]() -> GameObject& {
    GameObject& c = scene().createObject("Camera");
    c.transform().setPosition({0.0f, 5.0f, -10.0f});
    c.addComponent<CameraFollow>(target.transform());
    return c;
  }();
};

TEST_F(CameraFollowTest, RisesExactlyWithTheTargetAndNeverComesDown) {
  struct Case {
    Vec3 target;
    float cameraY;
  };
  const Case cases[] = {
      {{0.0f, 2.0f, 0.0f}, 5.0f},    // below: stays
      {{0.0f, 5.0f, 0.0f}, 5.0f},    // level: stays
      {{3.0f, 8.0f, 0.0f}, 8.0f},    // 3 above (and off to the side): rises by exactly 3, not sideways
      {{0.0f, 7.9f, 0.0f}, 8.0f},    // sinking again: stays
      {{0.0f, -50.0f, 0.0f}, 8.0f},  // far below: stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.y);
    target.transform().setPosition(c.target);
    env.runFrame();
    EXPECT_EQ(cameraObject.transform().position(), (Vec3{0.0f, c.cameraY, -10.0f}));
  }
}

}  // namespace
}  // namespace zr

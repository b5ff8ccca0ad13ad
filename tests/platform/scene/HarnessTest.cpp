/*
 * Checks the test harness itself: scripted input must reach components on the frames the script
 * names, and a captured frame must show the camera's background colour. A probe component records
 * the input it finds at each update.
 */
#include <gtest/gtest.h>

#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "support/TestServices.h"

namespace zr {
namespace {

// Reads the keys and touches the engine hands to components.
class InputProbe : public Component {
 public:
  std::vector<std::string> seen;

 protected:
  void onUpdate() override {
    const Input& input = services().input;
    std::string frame = std::to_string(services().time.frameCount) + ":";
    if (input.isKeyHeld(Key::Space)) frame += " space";
    for (const Touch& t : input.touches()) frame += " touch@" + std::to_string(static_cast<int>(t.position.y));
    // A line is written even when there is no input, hence the bare "1:" expected for the first
    // frame.
    seen.push_back(frame);
  }
};

TEST(HarnessTest, PlaysAnInputScriptFrameByFrame) {
  TestServices env;
  auto& probe = env.scene().createObject("probe").addComponent<InputProbe>();
  // The display height is needed because y is turned over: 900 in the script reaches the probe as
  // 60. The one tap line spans two frames, 3 and 4.
  auto script = InputScript::parse("2 keydown space\n3 keyup space\n3 tap 10 900\n", env.host.display.height());
  env.events.play(std::get<InputScript>(std::move(script)));
  env.runFrames(4);
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"1:", "2: space", "3: touch@60", "4: touch@60"}));
}

TEST(HarnessTest, CapturesTheFrameWithTheCameraColour) {
  TestServices env;
  env.scene().createObject("camera").addComponent<Camera>().backgroundColor = Color::fromBytes(10, 20, 30);
  env.runFrame();
  const Texture frame = env.captureFrame();
  ASSERT_EQ(frame.width(), env.host.display.width());
  EXPECT_EQ(frame.pixel(5, 5), (Color32{10, 20, 30, 255}));
}

}  // namespace
}  // namespace zr

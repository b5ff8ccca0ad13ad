#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "support/TestServices.h"

namespace zr::test {

/// Remembers every draw call, in order.
class RecordingBackend final : public RenderBackend {
 public:
  struct Call {
    enum class Kind { Sprite, Fill, Clip, ClearClip } kind = Kind::Fill;
    Rect rect{};  // the screen rectangle (sprite: the quad's image of the unit square)
    Color colour{};
    RectInt source{};  // sprite rectangle in its texture
  };

  std::vector<Call> calls;

  int width() const override { return 0; }
  int height() const override { return 0; }
  void beginFrame(Color) override { calls.clear(); }
  void drawSprite(const Sprite& sprite, const Affine2& quad, Color tint) override {
    calls.push_back({Call::Kind::Sprite, {quad.tx, quad.ty, quad.a, quad.d}, tint, sprite.rect});
  }
  void fillRect(const Rect& rect, Color colour) override { calls.push_back({Call::Kind::Fill, rect, colour, {}}); }
  void setClip(const Rect& rect) override {
    clipping = true;
    calls.push_back({Call::Kind::Clip, rect, {}, {}});
  }
  // Clearing a clip that is not set changes nothing, so it is not recorded.
  void clearClip() override {
    if (clipping) calls.push_back({Call::Kind::ClearClip, {}, {}, {}});
    clipping = false;
  }
  void endFrame() override {}
  Texture readFrame() const override { return Texture(1, 1); }

  std::vector<Call> ofKind(Call::Kind kind) const;

 private:
  bool clipping = false;
};

/// A scene with a canvas on a 540 x 960 screen, run by the engine frame by frame and drawn into
/// the recording backend (or another target).
class UiHarness {
 public:
  explicit UiHarness(int screenWidth = 540, int screenHeight = 960);

  Scene& scene() { return world; }
  Canvas& canvas() { return *rootCanvas; }
  Services& services() { return env.services; }
  const Time& clock() const { return env.time; }

  /// A UI object under parent (the canvas when null) with its RectTransform.
  GameObject& element(const std::string& name, Vec2 anchoredPosition, Vec2 size, GameObject* parent = nullptr);

  void frame(std::vector<InputEvent> events = {});
  void frames(int count);
  /// A tap: the touch goes down in one frame and up in the next.
  void tap(Vec2 position);
  void press(Vec2 position, int finger = 0) { frame({touch(InputEvent::Type::TouchDown, position, finger)}); }
  void moveTo(Vec2 position, int finger = 0) { frame({touch(InputEvent::Type::TouchMove, position, finger)}); }
  void release(Vec2 position, int finger = 0) { frame({touch(InputEvent::Type::TouchUp, position, finger)}); }
  void type(const std::string& text);
  void key(Key k);

  static InputEvent touch(InputEvent::Type type, Vec2 position, int finger = 0);
  /// Frames are drawn into target instead of the recording backend.
  void drawInto(RenderBackend& target) { drawTarget = &target; }

  RecordingBackend backend;

 private:
  TestServices env;
  Scene& world;
  Canvas* rootCanvas = nullptr;
  SceneRenderer renderer;
  RenderBackend* drawTarget = &backend;
};

}  // namespace zr::test

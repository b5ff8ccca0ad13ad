/*
 * Drives the real engine over fake services one frame at a time, so that UI tests act through
 * input events and read back layout and draw calls. Input helpers end in frame(), which queues the
 * events and runs one engine frame; element() hangs objects below the canvas that the constructor
 * makes.
 */
#include "UiHarness.h"

#include "platform/ui/RectTransform.h"

namespace zr::test {

std::vector<RecordingBackend::Call> RecordingBackend::ofKind(Call::Kind kind) const {
  std::vector<Call> out;
  for (const Call& c : calls)
    if (c.kind == kind) out.push_back(c);
  return out;
}

UiHarness::UiHarness(int screenWidth, int screenHeight) : world(env.scene()) {
  env.host.display.resize(screenWidth, screenHeight);
  rootCanvas = &world.createObject("Canvas").addComponent<Canvas>();
}

// Anchors and pivot at the parent's bottom left make the figures plain: {100, 100} with {200, 300}
// spans x 100 to 300, y 100 to 400.
GameObject& UiHarness::element(const std::string& name, Vec2 anchoredPosition, Vec2 size, GameObject* parent) {
  GameObject& object = world.createObject(name, parent ? parent : &rootCanvas->gameObject());
  auto& rect = object.addComponent<RectTransform>();
  rect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.setPivot({0.0f, 0.0f});
  rect.setAnchoredPosition(anchoredPosition);
  rect.setSizeDelta(size);
  return object;
}

void UiHarness::frame(std::vector<InputEvent> events) {
  for (InputEvent& e : events) env.events.push(std::move(e));
  // Set again for every frame, so a target given to drawInto() holds from the next one.
  env.engine.setRenderer(&renderer, drawTarget);
  env.runFrame();
}

void UiHarness::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

void UiHarness::tap(Vec2 position) {
  press(position);
  release(position);
}

void UiHarness::type(const std::string& text) {
  InputEvent e;
  e.type = InputEvent::Type::Text;
  e.text = text;
  frame({e});
}

// Down and up share one frame, unlike tap(), which takes two.
void UiHarness::key(Key k) {
  InputEvent down;
  down.type = InputEvent::Type::KeyDown;
  down.key = k;
  InputEvent up = down;
  up.type = InputEvent::Type::KeyUp;
  frame({down, up});
}

InputEvent UiHarness::touch(InputEvent::Type type, Vec2 position, int finger) {
  InputEvent e;
  e.type = type;
  e.position = position;
  e.fingerId = finger;
  return e;
}

}  // namespace zr::test

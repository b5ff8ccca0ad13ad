#include "UiHarness.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayer.h"

namespace zr::test {

std::vector<RecordingBackend::Call> RecordingBackend::ofKind(Call::Kind kind) const {
  std::vector<Call> out;
  for (const Call& c : calls)
    if (c.kind == kind) out.push_back(c);
  return out;
}

UiHarness::UiHarness(int screenWidth, int screenHeight) : display(screenWidth, screenHeight) {
  rootCanvas = &world.createObject("Canvas").addComponent<Canvas>();
}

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
  constexpr float frameTime = 1.0f / 60.0f;
  if (time.frameCount > 0) time.time += frameTime;
  time.deltaTime = frameTime;
  ++time.frameCount;
  input.beginFrame(events);
  const auto& layers = world.registry<UiLayer>().items();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) (*it)->handlePointer(input);
  world.update();
  drawTarget->beginFrame({});
  for (UiLayer* layer : layers) layer->draw(*drawTarget);
  world.endOfFrame();
  world.flushDestroyed();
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

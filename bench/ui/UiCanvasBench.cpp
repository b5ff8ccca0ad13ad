// One UI frame of a busy screen: layout, hit testing of a touch and drawing, headless.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "UiHarness.h"
#include "platform/core/AllocationCounter.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace zr {
namespace {

// Makes the label a child that fills its parent, so callers size the parent and never the text.
Text& addLabel(test::UiHarness& ui, GameObject& parent, const std::string& text) {
  GameObject& object = ui.scene().createObject(text, &parent);
  object.addComponent<RectTransform>().stretchToParent();
  auto& label = object.addComponent<Text>();
  label.setText(text);
  label.setScale(2);
  label.setAlignment(TextAnchor::MiddleCenter);
  return label;
}

/// 80 elements on a 540 x 960 screen (the canvas, a background, a title, 8 buttons with labels, an
/// input with its text, and a scroll view with 28 rows of an image and a label).
int buildScreen(test::UiHarness& ui) {
  // Counted by hand beside each block; a change to the screen must change the matching increment,
  // or the reported counter no longer fits what is drawn.
  int elements = 1;  // the canvas itself
  ui.element("background", {0, 0}, {540, 960}).addComponent<Image>().setColor(Color::fromBytes(20, 24, 40));
  addLabel(ui, ui.element("title", {20, 880}, {500, 60}), "ZEPHYRUN");
  // The background, the title's holder and its label.
  elements += 3;
  for (int i = 0; i < 8; ++i) {
    // Four columns 130 apart and two rows 70 apart: button 5 has column 1 and row 1, so it sits at
    // x = 150, y = 690.
    GameObject& b = ui.element(
        "button", {20.0f + static_cast<float>(i % 4) * 130.0f, 760.0f - static_cast<float>(i / 4) * 70.0f}, {120, 60});
    b.addComponent<Image>().setColor(Color::fromBytes(40, 110, 220));
    // An empty listener gives a click something to call without adding work of its own to the
    // frame.
    b.addComponent<Button>().addListener([] {});
    addLabel(ui, b, std::to_string(i));
    elements += 2;
  }
  GameObject& input = ui.element("input", {20, 560}, {500, 50});
  input.addComponent<Image>();
  input.addComponent<InputField>().setTextComponent(addLabel(ui, input, "Pilot"));
  elements += 2;
  GameObject& view = ui.element("scroll", {20, 20}, {500, 520});
  view.addComponent<Image>().setColor(Color::fromBytes(40, 40, 70));
  auto& scroll = view.addComponent<ScrollView>();
  // The rows need 28 * 50 = 1400 units against a view height of 520, so the content overflows and
  // can scroll.
  GameObject& content = ui.element("content", {0, 0}, {0, 28 * 50}, &view);
  auto& contentRect = *content.getComponent<RectTransform>();
  // Both anchors lie on the parent's top edge, one at each side, so the width follows the view;
  // with the pivot at the top, the content hangs downwards.
  contentRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  contentRect.setPivot({0.5f, 1.0f});
  scroll.setContent(contentRect);
  // A position away from both ends leaves room to scroll either way.
  scroll.setNormalizedPosition(0.4f);
  elements += 2;
  for (int i = 0; i < 28; ++i) {
    // Rows step down by 50 and are 46 high, leaving a gap of 4; row 3 starts at -150.
    GameObject& row = ui.element("row", {0.0f, static_cast<float>(-50 * i)}, {0, 46}, &content);
    auto& rect = *row.getComponent<RectTransform>();
    rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.setPivot({0.5f, 1.0f});
    row.addComponent<Image>().setColor(Color::fromBytes(70, 60, 110));
    addLabel(ui, row, std::to_string(i).append(" - 12345"));
    elements += 2;
  }
  return elements;
}

// Alternates a press on a scroll row with a release a little higher, so some frames drag.
void runFrames(benchmark::State& state, RenderBackend& backend) {
  // The screen and the input live through all frames, so a press made in one frame is still known
  // when the next one releases it.
  test::UiHarness ui;
  const int elements = buildScreen(ui);
  Input input;
  const std::array<InputEvent, 1> down{test::UiHarness::touch(InputEvent::Type::TouchDown, {200, 300})};
  const std::array<InputEvent, 1> up{test::UiHarness::touch(InputEvent::Type::TouchUp, {200, 330})};
  long long frame = 0;
  auto step = [&] {
    const bool pressing = frame++ % 2 == 0;
    // The spans only view the two arrays, which outlive step, so no event list is built per frame.
    input.beginFrame(pressing ? std::span<const InputEvent>(down) : std::span<const InputEvent>(up));
    // Input is handled before drawing, so the frame shows the result of its own touch.
    ui.canvas().handlePointer(input);
    backend.beginFrame({0.0f, 0.0f, 0.0f, 1.0f});
    ui.canvas().draw(backend);
    backend.endFrame();
  };
  // An even number of warm-up frames ends on a release, so measuring begins with a press.
  // Allocations made by the first frames also fall before the count is taken.
  for (int i = 0; i < 10; ++i) step();  // warm the caches
  const std::size_t before = zr::allocationCount();
  for (auto _ : state) step();
  state.counters["elements"] = elements;
  // An average over the measured frames; it covers memory obtained through operator new, not
  // direct malloc calls.
  state.counters["allocsPerFrame"] =
      static_cast<double>(zr::allocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_UiFrameSoftwareRenderer(benchmark::State& state) {
  SoftwareRenderer renderer(540, 960);
  runFrames(state, renderer);
}
BENCHMARK(BM_UiFrameSoftwareRenderer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The canvas's own share: the same frame with drawing calls that go nowhere.
class NullBackend final : public RenderBackend {
 public:
  // The same size as the software renderer in the other benchmark, so both run the same screen and
  // their difference is the cost of rendering.
  int width() const override { return 540; }
  int height() const override { return 960; }
  void beginFrame(Color) override {}
  void drawSprite(const Sprite& sprite, const Affine2& quad, Color tint) override {
    // Marks the arguments as used; otherwise the work of computing them could be dropped from the
    // measurement.
    benchmark::DoNotOptimize(&sprite);
    benchmark::DoNotOptimize(quad);
    benchmark::DoNotOptimize(tint);
  }
  void fillRect(const Rect& rect, Color colour) override {
    benchmark::DoNotOptimize(rect);
    benchmark::DoNotOptimize(colour);
  }
  void setClip(const Rect&) override {}
  void clearClip() override {}
  void endFrame() override {}
  // Present because the interface demands it; runFrames does not read frames back.
  Texture readFrame() const override { return Texture(1, 1); }
};

void BM_UiFrameCanvasOnly(benchmark::State& state) {
  NullBackend backend;
  runFrames(state, backend);
}
BENCHMARK(BM_UiFrameCanvasOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zr

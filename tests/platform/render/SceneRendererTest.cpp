/*
 * Renders small scenes into a software backend and reads single pixels back to check draw order,
 * visibility, placement and the UI pass. A frame starts with the first live camera's background,
 * then draws sprites by sorting order, then UI layers by their own order. The fixture owns the
 * scene, backend and renderer, and the tests change components between frames to see that the next
 * render picks the change up. Expected pixels follow from 8 pixels per world unit around (45, 80),
 * with y growing upwards.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderFixtures.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiLayer.h"

namespace zr {
namespace {

/// A UI layer that fills a screen rectangle and notes when it drew.
class FillLayer final : public UiLayer {
 public:
  // Keeps a reference to the log, so the vector must outlive the layer. The area is in screen
  // pixels, not world units.
  FillLayer(int order, Rect area, Color colour, std::vector<int>& drawLog)
      : order(order), area(area), colour(colour), drawLog(drawLog) {}
  int sortingOrder() const override { return order; }
  void handlePointer(const Input&) override {}
  void draw(RenderBackend& backend) override {
    drawLog.push_back(order);
    backend.fillRect(area, colour);
  }

 private:
  int order;
  Rect area;
  Color colour;
  std::vector<int>& drawLog;
};

// A 90 x 160 screen with the default camera: 8 pixels per world unit, world origin at (45, 80).
class SceneRendererTest : public ::testing::Test {
 protected:
  SceneRendererTest() {
    camera = &scene->createObject("Camera").addComponent<Camera>();
    // Blue is unlike the sprite colours and the black used without a camera, so a blue pixel means
    // that nothing covered the background.
    camera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
  }

  // With the default position the square covers x 41 to 48 and y 76 to 83, so tests can stack
  // sprites and read (45, 80). Each call makes its own Sprite, so changing one pivot leaves the
  // others alone. The scene owns the returned component.
  SpriteRenderer& addSprite(const std::string& name, Color32 colour, int order, Vec3 position = {}) {
    GameObject& object = scene->createObject(name);
    object.transform().setPosition(position);
    auto& r = object.addComponent<SpriteRenderer>();
    r.sprite = Sprite::create(test::solidTexture(colour, 8, 8), {0.5f, 0.5f}, 8.0f);  // one world unit
    r.sortingOrder = order;
    return r;
  }

  // The finished frame stays in the backend, so a test can read more pixels from it without
  // rendering again.
  Color32 renderAt(int x, int y) {
    renderer.render(*scene, backend);
    return backend.pixels().pixel(x, y);
  }

  test::RenderServices services;
  std::unique_ptr<Scene> scene = services.makeScene();
  Camera* camera = nullptr;
  SoftwareRenderer backend{90, 160};
  SceneRenderer renderer;
  std::vector<int> drawLog;
};

const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255}, blue{0, 0, 255, 255};

TEST_F(SceneRendererTest, ClearsWithTheCameraBackground) { EXPECT_EQ(renderAt(0, 0), blue); }

// The top sprite is created first, so drawing in creation order would leave white on top.
TEST_F(SceneRendererTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
  addSprite("top", red, 5);
  addSprite("bottom", green, -3);
  addSprite("middle", white, 0);
  EXPECT_EQ(renderAt(45, 80), red);
}

TEST_F(SceneRendererTest, EqualOrdersKeepCreationOrder) {
  // Ties need a stable sort. Many std::sort implementations use insertion sort on short ranges,
  // which keeps ties in order, so a test with two or three sprites could pass by luck.
  for (int i = 0; i < 20; ++i) addSprite("s" + std::to_string(i), i % 2 ? red : green, 1);
  addSprite("last", white, 1);
  EXPECT_EQ(renderAt(45, 80), white);
}

TEST_F(SceneRendererTest, ChangingTheOrderBetweenFramesTakesEffect) {
  SpriteRenderer& a = addSprite("a", red, 1);
  addSprite("b", green, 2);
  EXPECT_EQ(renderAt(45, 80), green);
  a.sortingOrder = 3;
  EXPECT_EQ(renderAt(45, 80), red);
}

// The hidden sprites are all red and ordered above the green one, so any that slips through shows
// at the sampled pixel. The child is active itself and hidden through its parent.
TEST_F(SceneRendererTest, SkipsInactiveDisabledAndDestroyedSprites) {
  addSprite("under", green, 0);
  addSprite("inactive", red, 1).gameObject().setActive(false);
  addSprite("disabled", red, 2).setEnabled(false);
  GameObject& parent = scene->createObject("parent");
  addSprite("child", red, 3).transform().setParent(&parent.transform());
  parent.setActive(false);
  SpriteRenderer& doomed = addSprite("doomed", red, 4);
  scene->destroy(doomed.gameObject());
  EXPECT_EQ(renderAt(45, 80), green);  // marked for destruction: already hidden
  scene->flushDestroyed();
  EXPECT_EQ(renderAt(45, 80), green);
  // Under, inactive, disabled and child remain: hiding a sprite keeps it registered, and only
  // destruction removes it.
  EXPECT_EQ(scene->registry<SpriteRenderer>().items().size(), 4u);
}

TEST_F(SceneRendererTest, PivotAndPositionPlaceTheSprite) {
  SpriteRenderer& r = addSprite("s", red, 0, {1.0f, 2.0f, 0.0f});
  r.sprite->pivot = {0.0f, 0.0f};  // lower-left corner at (1, 2): screen (53, 96)
  renderer.render(*scene, backend);
  const Texture& f = backend.pixels();
  // 45 + 1 * 8 = 53 and 80 + 2 * 8 = 96, so the sprite fills x 53 to 60 and y 96 to 103. The blue
  // checks sit one pixel outside those edges.
  EXPECT_EQ(f.pixel(53, 96), red);
  EXPECT_EQ(f.pixel(60, 103), red);
  EXPECT_EQ(f.pixel(52, 96), blue);
  EXPECT_EQ(f.pixel(61, 96), blue);
  EXPECT_EQ(f.pixel(53, 95), blue);
  EXPECT_EQ(f.pixel(53, 104), blue);
}

TEST_F(SceneRendererTest, SizeOverridesTheNaturalSizeAndColourTints) {
  SpriteRenderer& r = addSprite("s", white, 0);
  // The size is in world units and replaces the 1 x 1 that the texture would give, so the sprite
  // covers x 37 to 52 and y 78 to 81. The tint multiplies the texture, which turns white into red.
  r.size = {2.0f, 0.5f};  // 16 x 4 pixels around the centre
  r.color = {1.0f, 0.0f, 0.0f, 1.0f};
  renderer.render(*scene, backend);
  const Texture& f = backend.pixels();
  EXPECT_EQ(f.pixel(37, 78), red);
  EXPECT_EQ(f.pixel(52, 81), red);
  EXPECT_EQ(f.pixel(36, 78), blue);
  EXPECT_EQ(f.pixel(45, 82), blue);
}

TEST_F(SceneRendererTest, FlipXAndAParentTurnedAboutYMirrorAboutThePivot) {
  // Left half red, right half green, pivot at the left edge.
  auto texture = test::solidTexture(red, 8, 8);
  texture->fill(4, 0, 4, 8, green);
  auto sprite = Sprite::create(texture, {0.0f, 0.5f}, 8.0f);

  GameObject& plain = scene->createObject("plain");
  plain.addComponent<SpriteRenderer>().sprite = sprite;
  renderer.render(*scene, backend);
  // Unflipped, red covers x 45 to 48 and green 49 to 52. Mirrored about the pivot at x 45, red
  // covers 41 to 44 and green 37 to 40.
  EXPECT_EQ(backend.pixels().pixel(46, 80), red);
  EXPECT_EQ(backend.pixels().pixel(52, 80), green);
  EXPECT_EQ(backend.pixels().pixel(43, 80), blue);

  plain.getComponent<SpriteRenderer>()->flipX = true;
  renderer.render(*scene, backend);
  EXPECT_EQ(backend.pixels().pixel(43, 80), red);
  EXPECT_EQ(backend.pixels().pixel(38, 80), green);
  EXPECT_EQ(backend.pixels().pixel(46, 80), blue);

  // The flipped sprite fills the same pixels that the child should, so leaving it active would
  // hide a child that is not drawn at all.
  plain.setActive(false);
  GameObject& parent = scene->createObject("parent");
  // Half a turn about Y negates x, so the child must match flipX although its own flag is unset.
  // It also shows its back, which must still be drawn.
  parent.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
  GameObject& child = scene->createObject("child", &parent);
  child.addComponent<SpriteRenderer>().sprite = sprite;
  renderer.render(*scene, backend);
  EXPECT_EQ(backend.pixels().pixel(43, 80), red);
  EXPECT_EQ(backend.pixels().pixel(38, 80), green);
  EXPECT_EQ(backend.pixels().pixel(46, 80), blue);
}

TEST_F(SceneRendererTest, CameraPositionScrollsTheWorld) {
  addSprite("s", red, 0, {0.0f, 5.0f, 0.0f});
  camera->transform().setPosition({0.0f, 5.0f, -10.0f});
  EXPECT_EQ(renderAt(45, 80), red);
  camera->transform().setPosition({0.0f, 0.0f, -10.0f});
  EXPECT_EQ(renderAt(45, 80), blue);
  // With the camera back at y 0, the sprite 5 units up sits 40 pixels above the centre, at 80 + 40
  // = 120.
  EXPECT_EQ(backend.pixels().pixel(45, 120), red);
}

TEST_F(SceneRendererTest, UiLayersDrawOverTheWorldBySortingOrder) {
  addSprite("world", red, 100);
  // Registered before the lower layer, so the draw log shows sorting and not registration order.
  // The world sprite's order of 100 does not lift it above the UI, as the two are never sorted
  // together.
  FillLayer high(10, {40.0f, 75.0f, 10.0f, 10.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, drawLog);
  FillLayer low(-1, {0.0f, 0.0f, 90.0f, 160.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, drawLog);
  scene->registry<UiLayer>().add(&high);
  scene->registry<UiLayer>().add(&low);
  EXPECT_EQ(renderAt(45, 80), green);
  EXPECT_EQ(backend.pixels().pixel(0, 0), white);
  EXPECT_EQ(drawLog, (std::vector<int>{-1, 10}));
  // The registry holds plain pointers and the scene outlives these local layers, so they must be
  // removed before the test body ends.
  scene->registry<UiLayer>().remove(&high);
  scene->registry<UiLayer>().remove(&low);
}

TEST_F(SceneRendererTest, WithoutALiveCameraOnlyUiDrawsOnBlack) {
  addSprite("world", red, 0);
  camera->setEnabled(false);
  FillLayer layer(0, {0.0f, 0.0f, 10.0f, 10.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, drawLog);
  scene->registry<UiLayer>().add(&layer);
  // Black instead of the camera's blue shows that a disabled camera does not supply its background
  // either.
  EXPECT_EQ(renderAt(45, 80), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(backend.pixels().pixel(5, 5), green);
  scene->registry<UiLayer>().remove(&layer);
}

TEST_F(SceneRendererTest, FirstLiveCameraRenders) {
  Camera& second = scene->createObject("Second").addComponent<Camera>();
  second.backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(renderAt(0, 0), blue);
  // Deactivating the owning object is enough to pass rendering to the next camera, whose red
  // background then fills the frame.
  camera->gameObject().setActive(false);
  EXPECT_EQ(renderAt(0, 0), red);
}

}  // namespace
}  // namespace zr
